/*
 * Tests the printer and dialogs that record what would go to a real printer or message box.
 * Printed lines collect on the current page of an open document, and endDoc closes it into
 * documents; a failure set with failWith drops the next document instead. The dialogs keep every
 * box in history, and answers close open boxes and run a question's callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/virtual/recording_dialogs.h"
#include "platform/virtual/recording_printer.h"

namespace lec {
namespace {

using Page = std::vector<std::string>;
using Pages = std::vector<Page>;

// current holds the open document until endDoc; a printLine after that opens a new one.
TEST(RecordingPrinter, LinesGoToTheCurrentPageOfTheDocumentBeingBuilt) {
    RecordingPrinter p;
    p.printLine("one");
    p.printLine("two");
    p.newPage();
    p.printLine("three");
    ASSERT_TRUE(p.current().has_value());
    EXPECT_TRUE(p.documents().empty());
    p.endDoc();
    p.printLine("next");
    p.endDoc();

    ASSERT_EQ(p.documents().size(), 2u);
    EXPECT_EQ(p.documents()[0].pages, (Pages{{"one", "two"}, {"three"}}));
    EXPECT_EQ(p.documents()[1].pages, (Pages{{"next"}}));
    EXPECT_FALSE(p.current().has_value());
    EXPECT_EQ(p.lastDestination(), "recording");
}

// endDoc with nothing printed still records one empty page, and each newPage adds another.
TEST(RecordingPrinter, DocumentWithoutLinesIsStillRecorded) {
    RecordingPrinter p;
    p.endDoc();
    p.newPage();
    p.endDoc();
    ASSERT_EQ(p.documents().size(), 2u);
    EXPECT_EQ(p.documents()[0].pages, (Pages{{}}));
    EXPECT_EQ(p.documents()[1].pages, (Pages{{}, {}}));
}

// The failing endDoc also discards the open document; failWith("") clears the failure for the next
// one.
TEST(RecordingPrinter, AFailingDocumentIsDroppedAndSaysWhy) {
    RecordingPrinter p;
    p.failWith("no paper");
    p.printLine("lost");
    EXPECT_FALSE(p.endDoc());
    EXPECT_EQ(p.failure(), "no paper");
    EXPECT_TRUE(p.documents().empty());
    EXPECT_FALSE(p.current().has_value()) << "nothing is left to glue to the next document";

    p.failWith("");
    p.printLine("kept");
    EXPECT_TRUE(p.endDoc());
    EXPECT_EQ(p.failure(), "");
    ASSERT_EQ(p.documents().size(), 1u);
    EXPECT_EQ(p.documents()[0].pages, (Pages{{"kept"}}));
}

// Yes closes the question and runs its callback with true, Ok closes the message; dismissed lists
// ids in closing order, while history keeps both boxes.
TEST(RecordingDialogs, HistoryKeepsEveryBoxAndDismissalsFollowAnswers) {
    RecordingDialogs d;
    bool yes = false;
    d.message(" Warning!", "Com Port not enabled");
    d.question("Q", "Sure?", [&](bool answer) { yes = answer; });
    ASSERT_EQ(d.history().size(), 2u);
    EXPECT_EQ(d.history()[0].text, "Com Port not enabled");
    EXPECT_EQ(d.history()[1].buttons, (std::vector<BoxButton>{BoxButton::Yes, BoxButton::No}));

    ASSERT_TRUE(d.answer(BoxButton::Yes));
    ASSERT_TRUE(d.answer(BoxButton::Ok));
    EXPECT_TRUE(yes);
    EXPECT_TRUE(d.openBoxes().empty());
    EXPECT_EQ(d.history().size(), 2u);
    EXPECT_EQ(d.dismissed(), (std::vector<int>{d.history()[1].id, d.history()[0].id}));
}

}  // namespace
}  // namespace lec
