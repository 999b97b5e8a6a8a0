/*
 * Checks a form helper's callbacks by counting or recording their calls, and the choice of a
 * drop's kind from the names of its files.
 */
#include <gtest/gtest.h>

#include "app/form_helper.h"

namespace playdex::testing {
namespace {

TEST(FormHelperTest, TheFirstActivationFiresOnce) {
    TFormHelper helper;
    int fired = 0;
    helper.OnIntitalActivation = [&] { ++fired; };
    helper.NoteActivation();
    helper.NoteActivation();
    EXPECT_EQ(fired, 1);
}

TEST(FormHelperTest, DroppedNamesAreTrimmedAndCut) {
    TFormHelper helper;
    std::vector<TDroppedFile> seen;
    helper.OnFilesDropped = [&](const std::vector<TDroppedFile>& files) { seen = files; };
    helper.HandleDropFiles({});
    EXPECT_TRUE(seen.empty());
    helper.HandleDropFiles({{"/u/1.jpg", "  B12.jpg "}, {"/u/2", std::string(300, 'x')}});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "B12.jpg");
    // The 300 characters given are cut to 254.
    EXPECT_EQ(seen[1].name.size(), 254u);
}

TEST(FormHelperTest, OnlyTheFirstFilesExtensionDecides) {
    // Case does not matter, and later files have no say: "PHOTO.JPG" gives Pictures although a
    // text file follows, "NOTES.TXT" gives Ignore although a picture follows. A name with no
    // extension is Unknown, and so is "photo.jpeg".
    const std::pair<std::vector<std::string>, TDropKind> cases[] = {
        {{"PHOTO.JPG", "notes.txt"}, TDropKind::Pictures},
        {{"NOTES.TXT", "photo.jpg"}, TDropKind::Ignore},
        {{"list.csv"}, TDropKind::Ignore},
        {{"photo.jpeg"}, TDropKind::Unknown},
        {{"README"}, TDropKind::Unknown}};
    for (const auto& [names, kind] : cases) {
        std::vector<TDroppedFile> files;
        // The files share one path without an extension, so the name has to decide.
        for (const auto& name : names) files.push_back({"/u/x", name});
        std::string extension;
        EXPECT_EQ(DropKindOf(files, extension), kind) << names[0];
    }
}

}  // namespace
}  // namespace playdex::testing
