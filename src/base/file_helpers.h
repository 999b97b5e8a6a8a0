#pragma once
// Small file operations shared by the settings, exports and help pages.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/exceptions.h"

namespace playdex {

// Replaces the file with `content` in one step: a new file in the same folder, flushed to disk and
// renamed over the old one, so a crash leaves either the old or the new file. A symbolic link at
// `file` is replaced, never written through. Throws std::system_error.
void ReplaceFileContents(const std::filesystem::path& file, std::string_view content,
                         unsigned mode = 0600);

// Writes `content` to `file`, a new file readable by the user alone; a file already there is left
// as it is. False when the file cannot be made or written whole, with errno saying why (EEXIST when
// the file was there); a part-written file is removed.
bool WriteNewPrivateFile(const std::filesystem::path& file, std::string_view content);

// The whole content of the file. Throws std::system_error.
std::string ReadFileContents(const std::filesystem::path& file);

// Copies `from` to `to`, replacing an existing `to` the same way; the copy gets the permission
// bits of `from`. Throws std::system_error.
void CopyFileOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Moves the file or folder to the desktop's trash, from where the user can restore it: the
// freedesktop trash in $XDG_DATA_HOME (or ~/.local/share) when the item lies on the same file
// system, else a "trash" folder of the same layout in the program's home folder. A symbolic link
// is moved as a link; its target is left alone. False when the item is missing or cannot be moved.
bool DeleteToRecycleBin(const std::filesystem::path& path);

class EFileStreamError : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EFileStreamError"; }
};

// A text file read line by line or written with CR LF line ends.
class TTextFileStream {
  public:
    enum class TMode {
        Read,   // an existing file
        Create  // a new or emptied file, readable by the user alone
    };
    // Throws EFileStreamError when the file cannot be opened or created.
    TTextFileStream(const std::filesystem::path& file, TMode mode);
    ~TTextFileStream();
    TTextFileStream(const TTextFileStream&) = delete;
    TTextFileStream& operator=(const TTextFileStream&) = delete;

    // The bytes of the text, as they are.
    void Write(std::string_view text);
    // The text and CR LF.
    void WriteLn(std::string_view text = {});
    // key + "=" + value and CR LF.
    void WriteKeyValue(std::string_view key, std::string_view value);

    // The bytes up to the next line feed, without it. Control characters other than tab and form
    // feed (CR among them) are dropped; UTF-8 text is kept whole.
    std::string ReadLn();
    // True when no byte is left to read.
    bool Eof() const { return FEof; }

    // Flushes and closes; throws EFileStreamError when the written text did not reach the file.
    void Close();

  private:
    void CheckWrite(bool ok);

    std::filesystem::path FFile;
    std::FILE* FStream = nullptr;
    bool FEof = false;
};

}  // namespace playdex
