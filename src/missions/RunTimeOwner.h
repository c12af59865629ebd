#pragma once

#include <memory>
#include <utility>

// An owning pointer to run-time state of a component. Copying the component (a template made into
// a scene object) copies what was authored, never what a live object built: the copy starts empty.
template <typename T> class RunTimeOwner {
public:
    RunTimeOwner() = default;
    RunTimeOwner(const RunTimeOwner&) {}
    RunTimeOwner& operator=(const RunTimeOwner&) { return *this; }

    T* get() const { return ptr_.get(); }
    T* operator->() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

    template <typename... Args> T& emplace(Args&&... args)
    {
        ptr_.reset();
        ptr_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *ptr_;
    }
    void reset() { ptr_.reset(); }

private:
    std::unique_ptr<T> ptr_;
};
