/*
 * Checks how the desktop device works out the system language, first from locale strings alone and
 * then from the process environment, along with its version and its vibration log line. The
 * environment is shared by the whole test process, so the test that changes it puts the old values
 * back.
 */
#include "platform/services/DesktopDevice.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(DesktopDevice, ReadsTheLanguageFromTheLocale)
{
    // The encoding after "." and the modifier after "@" must not matter. The region decides only
    // for Chinese: CN and SG are simplified, TW and HK traditional, and no region gives the
    // general value. "C" and "POSIX" count as English, not as unknown.
    const std::vector<std::pair<std::string, SystemLanguage>> cases = {
        {"de_DE.UTF-8", SystemLanguage::German},
        {"fr_CA.UTF-8", SystemLanguage::French},
        {"pt_BR", SystemLanguage::Portuguese},
        {"es_ES@euro", SystemLanguage::Spanish},
        {"ko_KR.eucKR", SystemLanguage::Korean},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(DesktopDevice::LanguageFromLocale(locale), language) << locale;
}

TEST(DesktopDevice, TakesTheFirstLocaleVariableThatIsSet)
{
    const char* saved[] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    // setenv may invalidate the pointers getenv returned, so the text is copied first. After this,
    // saved is used only to tell whether a variable was set.
    const std::string keep[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
    ::setenv("LANG", "de_DE.UTF-8", 1);
    // LC_ALL is set but empty, so it is passed over. LC_MESSAGES then wins over LANG, which would
    // have given German.
    EXPECT_EQ(DesktopDevice().GetSystemLanguage(), SystemLanguage::Korean);
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        // A variable that was unset is removed again, as an empty one is not the same thing to
        // other code.
        if (saved[i])
            ::setenv(names[i], keep[i].c_str(), 1);
        else
            ::unsetenv(names[i]);
    }
}

TEST(DesktopDevice, ReportsTheBuildVersionAndLogsVibration)
{
    DesktopDevice device;
    EXPECT_EQ(device.ApplicationVersion(), QUOR_VERSION);
    EXPECT_FALSE(device.ApplicationVersion().empty());
    testing_support::LogCapture log;
    device.Vibrate();
    EXPECT_TRUE(log.Contains("[Device] Vibrate()"));
}
