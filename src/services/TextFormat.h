#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Fills the numbered placeholders of a localized text ("Day {0}", "{0} / {1}") with the given
// values. A placeholder without a value stays as written, so a text and its arguments that do not
// match show the fault instead of hiding it.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);
std::string FormatText(std::string_view format, int arg0);
