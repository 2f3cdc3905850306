#pragma once
// Counts the GDI and USER objects our wrappers hold. GetGuiResources answers 0 under Wine, so tests
// use these counts to show that painting, windows and timers give back everything they take.
#include <atomic>

namespace sky {

class LiveObjects {
public:
    static void AddGdi(int n = 1) { gdi_ += n; }
    static void AddUser(int n = 1) { user_ += n; }
    static int Gdi() { return gdi_; }
    static int User() { return user_; }

private:
    static inline std::atomic<int> gdi_{0};
    static inline std::atomic<int> user_{0};
};

}  // namespace sky
