#pragma once
// An ordered list of owned handlers, each taking one argument and answering whether the work may
// go on. Invoking stops at the first handler that answers false.
#include "ui/core/TypedPtrArray.h"

#include <functional>

namespace sky {

class HandlerList {
public:
    using Handler = std::function<bool(void* argument)>;

    HandlerList() = default;
    ~HandlerList() { Clear(); }
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    void Add(Handler handler) { handlers_.Add(new Handler(std::move(handler))); }
    bool IsEmpty() const { return handlers_.IsEmpty(); }
    int Count() const { return handlers_.Count(); }
    // True when every handler (an empty slot counts as one) answers true.
    bool Invoke(void* argument) const {
        for (int i = 0; i < handlers_.Count(); ++i) {
            Handler* handler = handlers_.At(i);
            if (handler && *handler && !(*handler)(argument)) return false;
        }
        return true;
    }
    void Clear() { handlers_.DeleteAll(); }

private:
    TypedPtrArray<Handler> handlers_;  // owned
};

}  // namespace sky
