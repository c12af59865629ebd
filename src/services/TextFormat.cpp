/*
 * Copies the format character by character and swaps each valid numbered placeholder for its
 * value. Anything else, a lone brace included, is copied as written.
 */
#include "services/TextFormat.h"

#include <vector>

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args)
{
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const std::size_t close = format.find('}', i + 1);
            // Allows one or two digits: in "{12}" the closing brace is 3 past the opening one,
            // while "{}" and "{123}" stay as text.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (format[k] < '0' || format[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<std::size_t>(format[k] - '0');
                }
                if (digits && index < values.size()) {
                    out += values[index];
                    // The loop's increment then steps past the closing brace. Inserted values are
                    // not scanned, so a value containing "{0}" is kept.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

std::string FormatText(std::string_view format, int arg0)
{
    const std::string value = std::to_string(arg0);
    return FormatText(format, {value});
}
