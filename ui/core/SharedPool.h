#pragma once
// Things made once and shared by every window of the process that asks for them by the same key:
// decoded skin images, fonts, parsed layouts. A thing lives as long as a window holds it; while
// the process keeps its skin resources (SharedPools::Keep: the plug-in from Init to UnInit) the
// pool holds each one too, so a dialog opened later, or in a later workflow, finds it made.
// Windows are single-threaded: a pool is used from the thread that runs them.
#include "ui/core/SharedPools.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace sky {

template <class T>
class SharedPool : private SharedPools::Member {
public:
    SharedPool() = default;
    SharedPool(const SharedPool&) = delete;
    SharedPool& operator=(const SharedPool&) = delete;

    // The thing of key, made by make() (a new T owned by the pool's holders, or none) when no
    // window holds it and the pool does not keep it. What make() fails to make is not remembered.
    template <class Make>
    std::shared_ptr<T> Get(const std::u16string& key, Make make) {
        auto found = slots_.find(key);
        if (found != slots_.end()) {
            if (std::shared_ptr<T> held = found->second.weak.lock()) return held;
        }
        std::shared_ptr<T> made(make());
        if (!made) return nullptr;
        Slot& slot = found != slots_.end() ? found->second : slots_[key];
        slot.weak = made;
        slot.kept = SharedPools::Keeping() ? made : nullptr;
        return made;
    }

    int Count() const override { return static_cast<int>(slots_.size()); }

private:
    struct Slot {
        std::weak_ptr<T> weak;
        std::shared_ptr<T> kept;  // set while the process keeps its skin resources
    };

    // Lets go of what the pool kept; what windows still hold stays until they let go. The table's
    // memory goes too: a host that ends the plug-in gets it back.
    void Release() override { std::unordered_map<std::u16string, Slot>().swap(slots_); }

    std::unordered_map<std::u16string, Slot> slots_;
};

}  // namespace sky
