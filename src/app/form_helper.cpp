/*
 * Passes the first activation and file drops on to the window's callbacks, and sorts a drop by its
 * first file.
 */
#include "app/form_helper.h"

#include <algorithm>
#include <cctype>

#include "base/text.h"

namespace playdex {

void TFormHelper::NoteActivation() {
    // The count rises even with no callback set, so the callback has to be in place before the
    // first call.
    if (activations_++ == 0 && OnIntitalActivation) OnIntitalActivation();
}

void TFormHelper::HandleDropFiles(std::vector<TDroppedFile> files) {
    if (!OnFilesDropped || files.empty()) return;
    for (TDroppedFile& file : files) file.name = Trim(file.name.substr(0, 254));
    OnFilesDropped(files);
}

TDropKind DropKindOf(const std::vector<TDroppedFile>& files, std::string& extension) {
    extension.clear();
    if (files.empty()) return TDropKind::Ignore;
    extension = LowerCase(std::filesystem::path(files.front().name).extension().string());
    if (extension == ".txt" || extension == ".csv") return TDropKind::Ignore;
    if (extension == ".jpg") return TDropKind::Pictures;
    return TDropKind::Unknown;
}

}  // namespace playdex
