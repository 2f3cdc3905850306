#pragma once
// The remembered account, password digest, last album and the two login options, and the small
// text file "config.txt" that keeps them between runs of the host: five UTF-8 lines separated by
// CR LF, no line break after the last.
#include <string>

namespace sky {

class Settings {
public:
    std::u16string account;
    std::u16string passwordDigest;  // empty, or 32 lowercase hex digits
    std::u16string lastAlbum;       // empty: the root album
    bool autoLogin = false;
    bool rememberPassword = false;
    std::u16string settingsPath;

    // The process-wide record the plug-in works with.
    static Settings& Instance();

    // Sets settingsPath to folder + "\config.txt", creates the folder with its parents and an
    // empty file when missing; never shortens an existing file.
    bool PrepareSettingsFile(const std::u16string& folder);
    // Replaces all five values from the file; on a file that is not exactly five lines, clears them
    // (without saving) and returns false.
    bool LoadSettings();
    // The file's bytes to the five values, without touching any file: false, and values untouched,
    // when the bytes are not exactly five lines.
    static bool Parse(const std::string& bytes, Settings& values);
    // Writes the five values, replacing the whole file in one step.
    bool SaveSettings() const;
    void ClearSettings(bool save);

    // The exact bytes SaveSettings writes.
    std::string Serialize() const;
};

}  // namespace sky
