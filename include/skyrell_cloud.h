/*
 * skyrell_cloud.h: what a host application needs to load and call the Skyrell cloud upload
 * plug-in (skyrell_cloud.dll, 32-bit Windows). C and C++.
 *
 * Link skyrell_cloud.lib (its import library), or load the DLL at run time with LoadLibraryW and
 * GetProcAddress(module, SKYRELL_INIT_NAME) etc. into the function pointer types below.
 *
 * Calling convention and strings: __stdcall (WINAPI); strings are zero-terminated UTF-16. All three
 * functions return 0 whatever happens: failures are shown to the user in the plug-in's dialogs.
 *
 * Threading: call all three on your UI thread (the one that runs your main window's message
 * loop). The plug-in has no thread of its own. Upload runs the dialogs' modal message loops inside
 * the call, so your windows keep getting their messages while it runs; have a visible window of
 * yours active when you call it (the dialogs take the active window as their owner).
 *
 * What a host may do, and what happens:
 *   - Call UnInit while an Upload runs (from a timer, at the end of the session): the workflow
 *     ends as a cancel would (its dialogs close, its requests are dropped), UnInit returns 0, and
 *     the running Upload returns promptly; the plug-in finishes shutting down when it does.
 *   - Call Upload while one runs (a second window, an accelerator): it returns 0 at once and
 *     leaves the running one alone.
 *   - End its message loop (PostQuitMessage) while a dialog is open: the dialogs close, Upload
 *     returns, and the quit message is posted again with your exit code for your own loop.
 *   - Destroy the window that was active when Upload was called: the dialogs go with it and
 *     Upload returns.
 *   - End the Windows session: the plug-in never vetoes WM_QUERYENDSESSION; at WM_ENDSESSION a
 *     running workflow ends.
 *   - FreeLibrary after UnInit has returned (and no Upload is running): nothing of the plug-in is
 *     left (no window, timer, hook or thread; its window classes are unregistered). The plug-in may
 *     be loaded again, from any folder.
 * What a host must not do: call into the plug-in from another thread; FreeLibrary while Upload is
 * running or before UnInit.
 *
 * The client library SkyrellSDK.dll is loaded by its full path from the plug-in's own folder
 * only, never through the search path (paths of any length); without it every operation fails
 * with code 1000, shown to the user.
 */
#ifndef SKYRELL_CLOUD_H
#define SKYRELL_CLOUD_H

#include <stdint.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SKYRELL_CALL __stdcall
/* Imported from the DLL (the plug-in's own build defines SKYRELL_CLOUD_EXPORTS). */
#ifdef SKYRELL_CLOUD_EXPORTS
#define SKYRELL_API
#else
#define SKYRELL_API __declspec(dllimport)
#endif

/* Once after loading. hostValue is passed on unchanged to the client library. dataFolder: a folder
   for the plug-in's data (created when missing), without a trailing backslash; the plug-in keeps
   "config.txt" there (account, password digest, last album, sign-in options). */
SKYRELL_API int32_t SKYRELL_CALL Init(int32_t hostValue, const wchar_t* dataFolder);

/* Each time the user asks to upload: the full path of the picture (copied; your buffer need not
   outlive the call). Returns when the user is done with the dialogs. */
SKYRELL_API int32_t SKYRELL_CALL Upload(const wchar_t* picturePath);

/* Once before FreeLibrary. */
SKYRELL_API int32_t SKYRELL_CALL UnInit(void);

/* For hosts that load the plug-in at run time. */
typedef int32_t(SKYRELL_CALL* SkyrellInitFunction)(int32_t hostValue, const wchar_t* dataFolder);
typedef int32_t(SKYRELL_CALL* SkyrellUploadFunction)(const wchar_t* picturePath);
typedef int32_t(SKYRELL_CALL* SkyrellUnInitFunction)(void);
#define SKYRELL_INIT_NAME "Init"
#define SKYRELL_UPLOAD_NAME "Upload"
#define SKYRELL_UNINIT_NAME "UnInit"

#ifdef __cplusplus
}
#endif

#endif /* SKYRELL_CLOUD_H */
