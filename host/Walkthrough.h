#pragma once
// The unattended user of `pixhost --walkthrough`: signs in with the development cloud's demo
// account and has the password remembered, creates a sub-album, uploads the picture into it,
// watches the progress and confirms the result; then asks for a second upload, which shows the
// remembered sign-in and the album preselected, and leaves. A picture of the screen is saved at
// every step; the report says where the picture landed, whether it arrived intact, and how long
// each step took.
#include "host/userscript/DevCloudProbe.h"
#include "host/userscript/UserScript.h"

#include <string>
#include <vector>

#include <windows.h>

namespace pixhost {

class HostWindow;

class Walkthrough {
public:
    static constexpr const wchar_t* kAlbum = L"旅行照片";

    // host outlives the walk-through; outFolder receives the pictures; dataFolder is the one the
    // host gave Init.
    Walkthrough(HostWindow& host, const std::wstring& picture, const std::wstring& outFolder,
                const std::wstring& dataFolder);
    // Also writes what a screen reader reads of the dialog in front at each picture into file
    // (markdown, one section per step).
    void WriteTranscript(const std::wstring& file) { transcriptFile_ = file; }
    // Starts the steps; they run inside the host's message loop, which ends with the host window.
    void Start();
    // After the host's loop ended: the checks and the report; 0 when everything held.
    int Report();

private:
    void AddSteps();
    // Saves the screen area of the host window (with the dialogs over it) as DIR\<name>.png.
    void Shot(const std::wstring& name);
    void Unwind();
    std::wstring CloudFile() const;

    HostWindow& host_;
    std::wstring picture_;
    std::wstring outFolder_;
    std::wstring dataFolder_;
    sky::userscript::UserScript runner_;
    sky::userscript::DevCloudProbe cloud_;
    std::wstring transcriptFile_;
    std::wstring transcript_;
    std::vector<std::wstring> shots_;  // one per step; empty where a step saved none
    size_t listsBefore_ = 0;
    HWND uploading_ = nullptr;
    bool rememberedLogin_ = false;
};

}  // namespace pixhost
