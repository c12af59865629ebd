#pragma once

namespace engine {

// The one way the game reaches the few objects it knows by name: T::instance().
//
// A class derives from Singleton<T> and claims the place when it comes alive (a component in
// Awake, a plain object in its constructor); it gives the place up when it goes, at the latest in
// its destructor, so instance() never points at a dead object. Between two copies the first keeps
// the place (ClaimInstance: the later one learns it lost and steps aside) or the newest takes it
// over (TakeInstance), as the class's rules say.
//
// The few made on first use and living as long as the engine (the record's DataManager, the
// LocalizationManager) keep that promise in the same call, T::instance(), and return a reference:
// there always is one.
template <typename T> class Singleton {
public:
    // The live instance; null while there is none.
    static T* instance() { return live_; }

protected:
    Singleton() = default;
    ~Singleton() { ReleaseInstance(); }
    // A copy (a component cloned from a template) is not the instance until it claims the place.
    Singleton(const Singleton&) {}
    Singleton& operator=(const Singleton&) { return *this; }

    // Becomes the instance unless another one lives; false when it lost.
    bool ClaimInstance()
    {
        if (live_ && live_ != Self())
            return false;
        live_ = Self();
        return true;
    }
    // Becomes the instance, whichever lived before.
    void TakeInstance() { live_ = Self(); }
    // Gives the place up, if it is this one's.
    void ReleaseInstance()
    {
        if (live_ == Self())
            live_ = nullptr;
    }
    bool IsInstance() const { return live_ == Self(); }

private:
    T* Self() { return static_cast<T*>(this); }
    const T* Self() const { return static_cast<const T*>(this); }

    static inline T* live_ = nullptr;
};

} // namespace engine
