/*
 * Checks message boxes in two steps: how style bits become an icon and buttons and how buttons
 * become answers, then whole boxes as they appear on screen. Showing a box blocks until it is
 * answered, so each test that shows one creates its MessageBoxSpy first; the spy's timer fires
 * inside the box's event loop, records the box and clicks a button. The fixture supplies an owner
 * frame with a title from resource 100.
 */
#include "platform/window/imessage_box.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/library/iexception.h"
#include "platform/window/iframe_window.h"
#include "platform/window/ititle.h"
#include "platform/window/qt/message_box_style.h"
#include "tests/window/qt_test_support.h"

namespace {

TEST(MessageBoxStyle, BitsChooseIconAndButtons) {
    struct Case {
        unsigned long bits;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    // The second and last rows differ only in 0x4000 and give the same look, so that bit affects
    // neither icon nor buttons. In 0x4014 the 0x10 part gives the question icon and the 4 gives
    // Yes and No.
    const Case cases[] = {
        {0x0000, QMessageBox::NoIcon, QMessageBox::Ok},
        {0x4030, QMessageBox::Information, QMessageBox::Ok},
        {0x4014, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
        {0x0030, QMessageBox::Information, QMessageBox::Ok},
    };
    for (const Case& c : cases) {
        MessageBoxLook look = messageBoxLook(IMessageBox::Style(c.bits));
        EXPECT_EQ(look.icon, c.icon) << c.bits;
        EXPECT_EQ(look.buttons, c.buttons) << c.bits;
    }
    // Unsupported values raise instead of falling back to a default look. 0x0020 is refused
    // although 0x0030 is accepted, so the icon part counts as a whole value, not bit by bit.
    for (unsigned long bits : {0x0001ul, 0x0005ul, 0x0020ul, 0x0040ul}) {
        EXPECT_THROW(messageBoxLook(IMessageBox::Style(bits)), IInvalidParameter) << bits;
    }
}

TEST(MessageBoxStyle, AnswersAreThoseOfTheButtons) {
    // Compared with plain numbers, because a comparison with the names in IMessageBox would still
    // pass if the enumeration were renumbered.
    EXPECT_EQ(responseOf(QMessageBox::Ok), 1);
    EXPECT_EQ(responseOf(QMessageBox::Yes), 6);
    EXPECT_EQ(responseOf(QMessageBox::No), 7);
}

class MessageBoxTest : public ::testing::Test {
  protected:
    IFrameWindow frame{IFrameWindow::defaultStyle(), 7};
    ITitle title{&frame, 100};
};

TEST_F(MessageBoxTest, ABoxOwnedByTheDesktopHasNoParent) {
    MessageBoxSpy spy;
    // The desktop window stands for "no owner", which must reach Qt as a null parent.
    IMessageBox box(IWindow::desktopWindow());
    box.setTitle("Exception Caught");
    EXPECT_EQ(box.show("some text", IMessageBox::Style(0), 0), IMessageBox::ok);
    ASSERT_EQ(spy.boxes().size(), 1u);
    EXPECT_EQ(spy.boxes()[0].parent, nullptr);
    EXPECT_EQ(spy.boxes()[0].title, QString("Exception Caught"));
    EXPECT_EQ(spy.boxes()[0].text, QString("some text"));
    EXPECT_EQ(spy.boxes()[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(spy.boxes()[0].buttons, QMessageBox::Ok);
}

TEST_F(MessageBoxTest, AnswersYesWithSixAndNoWithSeven) {
    for (auto [button, answer] : {std::pair{QMessageBox::Yes, IMessageBox::yes},
                                  std::pair{QMessageBox::No, IMessageBox::no}}) {
        // A new spy for each answer, so that its list holds just the one box of this round.
        MessageBoxSpy spy(button);
        IMessageBox box(&frame);
        box.setTitle(1040);
        // Title and text are given here as string resource numbers. The style must offer both Yes
        // and No, since the spy clicks the first button it finds when the wanted one is missing.
        EXPECT_EQ(box.show(2008, IMessageBox::Style(0x4014), 0), answer);
        ASSERT_EQ(spy.boxes().size(), 1u);
        EXPECT_EQ(spy.boxes()[0].parent, frame.widget());
        EXPECT_EQ(spy.boxes()[0].title, QString(" Tagrinse version 1.15 - HTML Code Scourex"));
        EXPECT_EQ(spy.boxes()[0].text, QString(" File exists - overwrite ?"));
        EXPECT_EQ(spy.boxes()[0].icon, QMessageBox::Question);
    }
}

TEST_F(MessageBoxTest, AnExceptionBoxWithoutTitleShowsTheOwnersTitle) {
    MessageBoxSpy spy;
    IMessageBox box(&frame);
    IAccessError error("first");
    // The text added last is the one the box shows, so "first" must not appear.
    error.appendText("newest");
    // This overload takes no style, so the information icon checked below is its own choice.
    box.show(error, 0);
    ASSERT_EQ(spy.boxes().size(), 1u);
    EXPECT_EQ(spy.boxes()[0].title,
              QString(" Tagrinse version 1.15-3 - HTML Code Scourex for OS/2"));
    EXPECT_EQ(spy.boxes()[0].text, QString("newest"));
    EXPECT_EQ(spy.boxes()[0].icon, QMessageBox::Information);
}

TEST_F(MessageBoxTest, AJobsBoxRunsOnTheMainThreadWhileTheJobWaits) {
    // Created on the main thread, so its timer fires there, where the box has to appear.
    MessageBoxSpy spy(QMessageBox::Yes);
    IMessageBox::Response answer = IMessageBox::unknown;
    bool done = false;
    std::thread job([&] {
        IMessageBox box(&frame);
        answer = box.show("from a job", IMessageBox::Style(0x4014), 0);
        done = true;
    });
    // The main thread has to run events before join(): the job waits for its box, the box needs
    // this thread, and joining first would block both. The spy clicks in the same callback that
    // records the box, so once the count is 1 the button has been pressed.
    runEventsUntil([&] { return spy.boxes().size() == 1; });
    job.join();
    // Plain variables are enough, because join() orders the job's writes before these reads.
    EXPECT_TRUE(done);
    EXPECT_EQ(answer, IMessageBox::yes);
}

TEST_F(MessageBoxTest, UnknownStylesRaiseInvalidParameterAndShowNothing) {
    MessageBoxSpy spy;
    IMessageBox box(&frame);
    EXPECT_THROW(box.show("x", IMessageBox::Style(0x0003), 0), IInvalidParameter);
    // Gives the spy's 10 ms timer time to fire, so that a box appearing late would still be
    // recorded.
    runEventsFor(20);
    EXPECT_TRUE(spy.boxes().empty());
}

}  // namespace
