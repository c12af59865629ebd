/*
 * Reports a language and version that a test sets through public fields, and counts vibrations
 * instead of performing them.
 */
#pragma once

#include "platform/services/Device.h"

namespace engine {

class FakeDevice : public Device {
public:
    void Vibrate() override { ++vibrations; }
    SystemLanguage GetSystemLanguage() const override { return language; }
    std::string ApplicationVersion() const override { return version; }

    int vibrations = 0;
    SystemLanguage language = SystemLanguage::English;
    std::string version = "1.2.3";
};

} // namespace engine
