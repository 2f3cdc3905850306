/*
 * Checks every skin layout for problems and reports them. Run reads an optional list of known
 * problems, then takes its layouts either from a folder or from the ZIPRES skin package in a
 * plug-in loaded as a data file. It builds each layout with a LayoutBuilder whose diagnostics go
 * to one shared Printer. Printer prints each distinct problem once and marks those that match a
 * known entry. Run exits 2 when setup fails, 0 when there is no new problem and every known entry
 * was seen, and 1 otherwise.
 */
#include "SkinCheck.h"

#include "ui/controls/ControlUI.h"
#include "ui/core/LayoutBuilder.h"
#include "ui/core/SkinSource.h"
#include "base/ProgramModule.h"
#include "base/TextConv.h"
#include "base/WinText.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include <windows.h>

namespace sky {

namespace {
constexpr uint16_t kPackageResource = 101;

void PrintLine(const std::u16string& text) {
    std::string line = TextConv::ToUtf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// Prints each problem once (an included layout is built once per inclusion) and sorts it into
// known and new.
class Printer : public ILayoutDiagnostics {
public:
    explicit Printer(std::multiset<std::u16string> known) : known_(std::move(known)) {}
    void Report(const LayoutProblem& problem) override {
        std::u16string text = problem.Text();
        // Duplicates are dropped before matching, so a repeated report uses up no known entry and
        // is not counted again.
        if (!printed_.insert(text).second) return;
        LayoutProblem unplaced = problem;
        unplaced.line = 0;
        // The lookup uses the text with line set to 0, so known entries are written without a line
        // and match wherever the problem sits.
        auto it = known_.find(unplaced.Text());
        if (it != known_.end()) {
            // Only one copy is erased, so an entry listed twice in the known file needs two
            // distinct reports to be fully seen.
            known_.erase(it);
            ++knownSeen_;
            PrintLine(text + u" (known)");
            return;
        }
        ++problems_;
        PrintLine(text);
    }
    int Problems() const { return problems_; }
    int KnownSeen() const { return knownSeen_; }
    const std::multiset<std::u16string>& KnownNotSeen() const { return known_; }

private:
    std::multiset<std::u16string> known_;
    std::set<std::u16string> printed_;
    int problems_ = 0;
    int knownSeen_ = 0;
};

bool EndsWithXml(const std::u16string& name) {
    // Only ".xml" or ".XML" count; a mixed-case suffix such as ".Xml" is skipped, and so is a name
    // that is only the suffix.
    return name.size() > 4 && (name.compare(name.size() - 4, 4, u".xml") == 0 || name.compare(name.size() - 4, 4, u".XML") == 0);
}

std::vector<std::u16string> FolderLayouts(const std::wstring& folder) {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW found;
    // The pattern is appended directly, so folder must already end with a path separator.
    HANDLE find = FindFirstFileW((folder + L"*.xml").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        // The names are bare file names without the folder, which the skin folder set in Run
        // resolves.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(U16(found.cFileName));
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return names;
}

std::vector<std::u16string> PackageLayouts(const ZipArchive& package) {
    std::vector<std::u16string> names;
    for (int i = 0; i < package.MemberCount(); ++i) {
        std::u16string name = TextConv::FromUtf8(package.MemberName(i));
        if (EndsWithXml(name)) names.push_back(name);
    }
    return names;
}

bool ReadKnown(const std::wstring& file, std::multiset<std::u16string>& known) {
    // No known file means an empty list, which is not an error.
    if (file.empty()) return true;
    std::ifstream in(file.c_str(), std::ios::binary);
    if (!in) return false;
    std::istringstream lines(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    for (std::string line; std::getline(lines, line);) {
        // Strips the CR of CRLF files, so entries written on Windows still match exactly; blank
        // lines and lines starting with '#' are ignored.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') known.insert(TextConv::FromUtf8(line));
    }
    return true;
}
}  // namespace

int SkinCheck::Run(const std::wstring& folder, const std::wstring& plugin, const std::wstring& knownFile) {
    std::multiset<std::u16string> known;
    if (!ReadKnown(knownFile, known)) {
        std::fprintf(stderr, "skinview: cannot read %ls\n", knownFile.c_str());
        return 2;
    }
    SkinSource& skin = SkinSource::Process();
    std::vector<std::u16string> layouts;
    static std::string package;  // read in place by the skin source while the program runs
    if (folder.empty()) {
        HMODULE module = LoadLibraryExW(plugin.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (!module) {
            std::fprintf(stderr, "skinview: cannot open %ls\n", plugin.c_str());
            return 2;
        }
        ProgramModule::Set(module);
        if (!ProgramModule::ReadResource(kPackageResource, u"ZIPRES", package) || package.empty()) {
            std::fprintf(stderr, "skinview: %ls holds no skin package\n", plugin.c_str());
            return 2;
        }
        skin.UseSkinPackage(package.data(), package.size());
        // A package the skin source could not open leaves layouts empty, which ends in the "no
        // layouts" error below.
        if (skin.GetSkinPackage()) layouts = PackageLayouts(*skin.GetSkinPackage());
    } else {
        skin.SetSkinFolder(U16(folder.c_str()).c_str());
        layouts = FolderLayouts(folder);
    }
    if (layouts.empty()) {
        std::fprintf(stderr, "skinview: no layouts in %ls\n", folder.empty() ? plugin.c_str() : folder.c_str());
        return 2;
    }

    Printer printer(known);
    for (const std::u16string& layout : layouts) {
        // Built as a dialog builds it, without a window: the builder reports, the controls go.
        LayoutBuilder builder;
        builder.SetDiagnostics(&printer);
        // The root is freed at the end of each pass; only the reports through printer are kept.
        std::unique_ptr<ControlUI> root(builder.Build(layout.c_str(), nullptr, nullptr, nullptr, nullptr));
    }
    for (const std::u16string& missing : printer.KnownNotSeen()) {
        PrintLine(u"known problem no longer reported: " + missing);
    }
    std::printf("skinview: %d layouts checked, %d problems, %d known\n", static_cast<int>(layouts.size()),
                printer.Problems(), printer.KnownSeen());
    // A known problem that no longer appears also fails the run, so the known file must be kept
    // current.
    return printer.Problems() == 0 && printer.KnownNotSeen().empty() ? 0 : 1;
}

}  // namespace sky
