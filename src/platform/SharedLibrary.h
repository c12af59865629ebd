#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// A shared library opened while the program runs, for libraries that only some runs need: a
// program linked to them pays for loading them (and everything they pull in) at every start.
// An opened library stays loaded until the process ends, so the functions found in it never dangle.
class SharedLibrary {
public:
    // Null, with `error` naming the library and the loader's reason, when it cannot be opened.
    static std::optional<SharedLibrary> Open(const std::string& name, std::string* error = nullptr);

    // Points `function` at the library's symbol; false, with `error` set, when there is none.
    template <typename F> bool Find(const char* symbol, F*& function, std::string* error = nullptr) const
    {
        function = reinterpret_cast<F*>(FindSymbol(symbol, error));
        return function != nullptr;
    }

    const std::string& name() const { return name_; }

private:
    SharedLibrary(std::string name, void* handle) : name_(std::move(name)), handle_(handle) {}
    void* FindSymbol(const char* symbol, std::string* error) const;

    std::string name_;
    void* handle_ = nullptr;
};

} // namespace engine
