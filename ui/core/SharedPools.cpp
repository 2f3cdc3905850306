#include "ui/core/SharedPools.h"

#include <algorithm>

namespace sky {

namespace {
bool g_keeping = false;
}  // namespace

std::vector<SharedPools::Member*>& SharedPools::Members() {
    // Made before the first pool finishes its construction, so destroyed after the last pool.
    static std::vector<Member*> members;
    return members;
}

SharedPools::Member::Member() { Members().push_back(this); }

SharedPools::Member::~Member() {
    std::vector<Member*>& members = Members();
    members.erase(std::remove(members.begin(), members.end(), this), members.end());
}

void SharedPools::Keep(bool keep) {
    g_keeping = keep;
    if (keep) return;
    for (Member* member : Members()) member->Release();
}

bool SharedPools::Keeping() { return g_keeping; }

int SharedPools::Entries() {
    int total = 0;
    for (const Member* member : Members()) total += member->Count();
    return total;
}

}  // namespace sky
