#pragma once
// Rows of the robustness matrices, printed as the cases run so that a crash is attributable to the
// case that was running, and so that scripts/robustness.sh can turn a run into a table:
//   [ CASE ] group | case            (before the case runs)
//   [ ROW  ] group | case | expected | observed | ok or FAIL
// A failed row is also a GoogleTest failure.
#include <string>

namespace skytest {

class MatrixLog {
public:
    explicit MatrixLog(std::string group) : group_(std::move(group)) {}
    // Announces the case; printed and flushed at once.
    void Begin(const std::string& name);
    // Records the outcome of the case begun last; returns whether expected and observed agree.
    bool End(const std::string& expected, const std::string& observed);
    bool End(const std::u16string& expected, const std::u16string& observed);
    const std::string& Current() const { return name_; }

private:
    std::string group_;
    std::string name_;
};

// UTF-8 of a UTF-16 text, for the rows.
std::string Utf8(const std::u16string& text);
std::string Utf8(const std::wstring& text);

}  // namespace skytest
