#pragma once
// The service operations the dialogs start: each finishes later through the completion function
// given, on the UI thread, with a record valid only during the call. The plug-in's cloud controller
// implements them and installs itself (WorkflowDialog::InstallCloud).
#include "dialogs/ControllerRecords.h"

#include <cstdint>
#include <string>

namespace sky {

class CloudOperations {
public:
    // Fills the record from the remembered settings (account, placeholder password, options).
    virtual bool FillLoginRecord(LoginRecord& record) = 0;
    virtual bool StartLogin(const LoginRecord& record, LoginDone done) = 0;
    virtual bool Logout(bool clearSettings) = 0;
    virtual int32_t LoadAlbumList(ListDone done) = 0;
    virtual int32_t CreateAlbumFolder(const std::u16string& name, FolderDone done) = 0;
    virtual int32_t StartUpload(std::u16string picturePath, std::u16string albumName, UploadDone done) = 0;
    virtual void CancelUpload() = 0;

protected:
    ~CloudOperations() = default;
};

}  // namespace sky
