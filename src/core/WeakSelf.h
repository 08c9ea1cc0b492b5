#pragma once

#include <memory>

namespace quorla {

// Lets work that may run after its object is gone (a later turn of the main loop, a dialog's
// answer, a download that outlives its window) find out whether the object is still there.
// Held as the object's last member, so it lets go before anything else of the object does; an
// object whose destructor does work that may reach a callback clears it first thing instead.
template <typename T>
class WeakSelf {
public:
    // What a callback keeps: the object while it lives, null once it is gone.
    class Ref {
    public:
        T* get() const {
            const auto self = self_.lock();
            return self ? *self : nullptr;
        }

    private:
        friend class WeakSelf;
        explicit Ref(std::weak_ptr<T*> self) : self_(std::move(self)) {}
        std::weak_ptr<T*> self_;
    };

    explicit WeakSelf(T& self) : self_(std::make_shared<T*>(&self)) {}
    // A callback running at this moment still holds the shared pointer: it must see null.
    ~WeakSelf() { *self_ = nullptr; }
    WeakSelf(const WeakSelf&) = delete;
    WeakSelf& operator=(const WeakSelf&) = delete;

    Ref ref() const { return Ref(self_); }
    // From now on every Ref sees null.
    void clear() { *self_ = nullptr; }

private:
    std::shared_ptr<T*> self_;
};

}  // namespace quorla
