#pragma once

#include "platform/services/Device.h"

namespace engine {

// A desktop has no motor to vibrate: vibration is logged. The language comes from the locale
// environment (LC_ALL, then LC_MESSAGES, then LANG, as the C library reads them), the version
// from the build.
class DesktopDevice : public Device {
public:
    void Vibrate() override;
    SystemLanguage GetSystemLanguage() const override;
    std::string ApplicationVersion() const override { return QUOR_VERSION; }

    // "de_DE.UTF-8" → German, "zh_TW" → ChineseTraditional, "zh" → Chinese, "C" → English.
    static SystemLanguage LanguageFromLocale(std::string_view locale);
    static std::string LocaleFromEnvironment();
};

} // namespace engine
