/*
 * Turns the argument list into an Options in one left-to-right pass, and holds the usage text.
 * Options that take a value pull in the next argument through a shared lambda, and the helpers
 * above check numbers, window sizes and level modes. The first bad argument ends the pass with a
 * message, but fields set before it keep their new values, so the result is usable only when
 * parsing succeeds. A repeated option overwrites its earlier value.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {

// The whole text must be the number, so "12px" and an empty string fail. Integers go through
// from_chars, which takes no leading space or plus sign, and no minus for an unsigned type; a
// value too large for T fails rather than wrapping.
template <typename T> bool ParseNumber(const std::string& text, T& out)
{
    if constexpr (std::is_floating_point_v<T>) {
        // stod throws on text that is no number or is out of range, and the catch turns that into
        // the same false the integer branch gives. It also reads "nan" and "inf", so callers have
        // to check the range.
        try {
            std::size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            return used == text.size();
        } catch (...) {
            return false;
        }
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

bool ParseWindowSize(const std::string& text, int& w, int& h)
{
    // "540x960" splits at index 3 into "540" and "960". Only the first x divides, so "540x960x2"
    // leaves "960x2", which fails as a number. w may already be overwritten when the height turns
    // out bad.
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0;
}

// "level:Classic:3"; whether the set has that many levels is known once the assets are read.
bool ParseLevelMode(const std::string& text, Options& o)
{
    const std::string prefix = "level:";
    // The search starts after the prefix to find the second colon: in "level:Classic:3" it is at
    // 13, so the set is the 7 characters from 6 and the number is "3". Text shorter than the
    // prefix just gives npos.
    const auto colon = text.find(':', prefix.size());
    if (text.rfind(prefix, 0) != 0 || colon == std::string::npos)
        return false;
    const std::string set = text.substr(prefix.size(), colon - prefix.size());
    int number = 0;
    if ((set != "Classic" && set != "Wastelands") || !ParseNumber(text.substr(colon + 1), number) || number < 1)
        return false;
    // Written only once every part has passed, so a refused mode leaves the options as they were.
    o.mode = "level";
    o.levelSet = set;
    o.levelNumber = number;
    return true;
}

} // namespace

std::string UsageText()
{
    return "usage: quor [--headless] [--data-dir DIR] [--assets DIR] [--seed N] [--frames N] [--fixed-dt S]\n"
           "            [--scene NAME] [--mode endless | --mode level:SET:N] [--autoplay [--bot-skill novice]] "
           "[--script FILE]\n"
           "            [--record FILE] [--screenshot FILE] [--window WxH] [--dev]\n"
           "            [--log-level info|warning|error|off] [--notifications] [--version] [--help]\n"
           "\n"
           "  --headless          no window; frames advance by the fixed frame time\n"
           "  --data-dir DIR      where the save, preferences and service files live\n"
           "                      (default $XDG_DATA_HOME/quor or ~/.local/share/quor)\n"
           "  --assets DIR        the resource folder (default ./assets)\n"
           "  --seed N            seed of the random generator, for reproducible runs\n"
           "  --frames N          stop after N frames, saving as a quit would\n"
           "  --fixed-dt S        seconds per frame when headless (default 1/60)\n"
           "  --scene NAME        start in that scene instead of the loading scene\n"
           "  --mode MODE         start a run at once: endless, or level:SET:N\n"
           "  --autoplay          a bot plays through the pointer, as a person would\n"
           "  --bot-skill SKILL   default (reacts at once) or novice (a person's reaction time and aim)\n"
           "  --script FILE       feed recorded pointer and key input frame by frame\n"
           "  --record FILE       write the session's input to FILE as such a script\n"
           "  --screenshot FILE   save the last drawn frame as a PNG\n"
           "  --window WxH        window size in pixels (default 540x960)\n"
           "  --dev               development build features (debug menu)\n"
           "  --log-level LEVEL   lowest log level shown\n"
           "  --notifications     list the scheduled local notifications and exit\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own step goes past both: with "--seed 7" at 0 and
        // 1, the next pass starts at 2. The value is taken as it stands, even if it begins with
        // dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the list still fails the
            // whole parse.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--bot-skill") {
            if (!value(v))
                return false;
            if (v != "default" && v != "novice") {
                error = "--bot-skill takes default or novice, not '" + v + "'";
                return false;
            }
            o.botSkill = v;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--notifications") {
            o.notifications = true;
        } else if (a == "--data-dir") {
            if (!value(v))
                return false;
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v))
                return false;
            o.assetsDir = v;
        } else if (a == "--script") {
            if (!value(v))
                return false;
            o.script = v;
        } else if (a == "--record") {
            if (!value(v))
                return false;
            o.record = v;
        } else if (a == "--screenshot") {
            if (!value(v))
                return false;
            o.screenshot = v;
        } else if (a == "--scene") {
            if (!value(v))
                return false;
            o.scene = v;
        } else if (a == "--mode") {
            if (!value(v))
                return false;
            if (v == "endless") {
                o.mode = v;
            } else if (!ParseLevelMode(v, o)) {
                error = "--mode takes endless or level:SET:N (SET Classic or Wastelands, N from 1), not '" + v + "'";
                return false;
            }
        } else if (a == "--seed") {
            // The 32-bit unsigned type sets the range: 0 is accepted, while -1 and 4294967296 are
            // refused. An error already set below means the value was absent, and that message is
            // kept, which relies on error being empty on entry.
            std::uint32_t n = 0;
            if (!value(v) || !ParseNumber(v, n)) {
                error = error.empty() ? "--seed takes a whole number, not '" + v + "'" : error;
                return false;
            }
            o.seed = n;
        } else if (a == "--frames") {
            std::uint64_t n = 0;
            if (!value(v) || !ParseNumber(v, n)) {
                error = error.empty() ? "--frames takes a whole number, not '" + v + "'" : error;
                return false;
            }
            o.frames = n;
        } else if (a == "--fixed-dt") {
            double s = 0;
            // Written so that a NaN, which compares false with everything, is refused too.
            if (!value(v) || !ParseNumber(v, s) || !(s > 0 && s <= 1)) {
                error = error.empty() ? "--fixed-dt takes seconds between 0 and 1, not '" + v + "'" : error;
                return false;
            }
            o.fixedDt = s;
        } else if (a == "--window") {
            if (!value(v) || !ParseWindowSize(v, o.windowWidth, o.windowHeight)) {
                error = error.empty() ? "--window takes WIDTHxHEIGHT, not '" + v + "'" : error;
                return false;
            }
        } else if (a == "--log-level") {
            engine::LogLevel level;
            if (!value(v) || !engine::Log::ParseLevel(v, level)) {
                error = error.empty() ? "--log-level takes info, warning, error or off, not '" + v + "'" : error;
                return false;
            }
            o.logLevel = level;
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    return true;
}
