#pragma once
// The switch that makes every SharedPool keep what it made (from the plug-in's Init to its
// UnInit), and the list of pools it lets go of when it is turned off.
#include <vector>

namespace sky {

class SharedPools {
public:
    // On: every pool keeps what it makes. Off: every pool lets go of all it kept (the skin
    // resources of the process are freed, but for what open windows still hold).
    static void Keep(bool keep);
    static bool Keeping();
    // Total entries of all pools (for tests).
    static int Entries();

    // A pool, listed from its construction to its destruction.
    class Member {
    public:
        Member();
        virtual ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;
        virtual void Release() = 0;
        virtual int Count() const = 0;
    };

private:
    static std::vector<Member*>& Members();
};

}  // namespace sky
