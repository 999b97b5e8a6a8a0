#pragma once
// The export of the members' addresses (ScreenCode::ExportMembers): the file name, active or
// left members and the branch are asked for, then the file is offered as a download.
#include <cstdint>
#include <string>

#include "ui/input_screens.h"

namespace playdex {

class TExportMembersUI : public TUIInput {
  public:
    static constexpr const char* FileField = "Filename";
    static constexpr const char* DefaultFileName = "members.txt";
    static constexpr const char* ActiveChoice = "Active";
    static constexpr const char* LeftChoice = "Left";
    static constexpr const char* ContentType = "text/plain; charset=utf-8";

    TExportMembersUI();

    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    bool CheckInput() override;
    // Writes the file in one piece and offers it; a failure shows the error page.
    bool Execute() override;

    // What the last valid input chose: the download's plain file name, the members and the
    // branch ("ALL*" for every branch).
    std::string FileName = DefaultFileName;
    bool Left = false;
    std::string Branch;

  private:
    void AddBranchField();
    bool FBranchAdded = false;
};

}  // namespace playdex
