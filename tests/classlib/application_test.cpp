// application_test.cpp: the application's start, message loop and end, with main windows of
// the class library's own window class.
#include <cstring>

#include <gtest/gtest.h>

#include "classlib_harness.h"
#include "windows.h"

namespace {

// A top-level window object that counts how often it is destroyed and answers CanClose as
// told.
class TMainWindow : public TWindow {
public:
    // The count goes through a reference to a variable of the test, so it can still be read after
    // the object itself has been deleted.
    TMainWindow(int& ADestroyed, BOOL ACanClose = TRUE)
        : TWindow(nullptr, "Main"), Destroyed(ADestroyed), Closable(ACanClose) {
        Attr.X = 30;
        Attr.Y = 30;
        Attr.W = 200;
        Attr.H = 120;
    }
    ~TMainWindow() override { ++Destroyed; }
    BOOL CanClose() override { return Closable; }

    int& Destroyed;
    BOOL Closable;
};

// An application that counts its idle steps.
class TIdleCountingApplication : public TestApplication {
public:
    using TestApplication::TestApplication;
    void IdleAction() override { ++IdleSteps; }
    int IdleSteps = 0;
};

TEST(Application, KeepsItsStartValuesWithItsOwnCopyOfTheCommandLine) {
    // Declared first, the desktop is destroyed last, after the application and windows that use
    // it.
    TestDesktop desk;
    char commandLine[] = "some words";
    {
        // The inner block ends the application's life early, so that the check after it can see
        // the current application go back to null.
        TApplication application(kTestAppName, 0x1234, 0x0042, commandLine, SW_SHOWMINIMIZED);
        EXPECT_EQ(GetApplicationObject(), &application);
        EXPECT_EQ(application.Name, kTestAppName) << "the name is the constant text itself";
        EXPECT_NE(application.lpCmdLine, commandLine);
        EXPECT_STREQ(application.lpCmdLine, "some words");
        // Changing the caller's buffer to "Some words" tells a copy from a shared pointer: the
        // application must still hold the small "s".
        commandLine[0] = 'S';
        EXPECT_STREQ(application.lpCmdLine, "some words");
        EXPECT_EQ(application.hInstance, 0x1234);
        EXPECT_EQ(application.hPrevInstance, 0x0042);
        EXPECT_EQ(application.nCmdShow, SW_SHOWMINIMIZED);
        EXPECT_EQ(application.Status, 0);
        EXPECT_EQ(application.MainWindow, nullptr);
        EXPECT_EQ(application.KBHandlerWnd, nullptr);
        EXPECT_EQ(application.HAccTable, 0);

        // Window objects take their application, and their module, from the current one.
        int destroyed = 0;
        // A local object, never assigned to MainWindow: it is destroyed at the end of the block,
        // before the application declared ahead of it.
        TMainWindow window(destroyed);
        EXPECT_EQ(window.GetApplication(), &application);
        EXPECT_EQ(window.GetModule(), &application);
    }
    EXPECT_EQ(GetApplicationObject(), nullptr);

    // A null command line is held as an empty string, so readers of lpCmdLine need no null check.
    TApplication withoutCommandLine(kTestAppName, 0, 0, nullptr, SW_SHOWNORMAL);
    ASSERT_NE(withoutCommandLine.lpCmdLine, nullptr);
    EXPECT_STREQ(withoutCommandLine.lpCmdLine, "");
}

TEST(Application, RunsItsOwnMainWindowUntilTheWindowIsClosed) {
    TestDesktop desk;
    IdleScript script(desk);
    HWND main = 0;
    // The condition is asked again until it returns true. MainWindow is null at first, so it is
    // tested before its handle is read.
    script.waitFor([&] {
        TApplication* application = GetApplicationObject();
        if (application->MainWindow == nullptr) return false;
        main = application->MainWindow->HWindow;
        return IsWindowVisible(main) != FALSE;
    });
    script.then([&] {
        char title[32] = "";
        GetWindowText(main, title, sizeof title);
        EXPECT_STREQ(title, kTestAppName);
        desk.display().close(desk.nativeWindow(main)->id);
    });
    // With nullptr in place of a function that makes a window, the application creates its own
    // main window, titled with its name. The last argument runs after the loop has ended but while
    // the application object still exists.
    const int16_t status = runAsWinMain(0, nullptr, SW_SHOWNORMAL, {}, [&](TestApplication& app) {
        // The window is gone; its object stays the application's until the end.
        EXPECT_FALSE(IsWindow(main));
        EXPECT_NE(app.MainWindow, nullptr);
    });
    // Checks inside steps that never ran would fail nothing, so the test also asks that the script
    // reached its end.
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(status, 0);
}

TEST(Application, EndsWithTheStatusTheQuitRequestCarries) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; what they act on
        // comes in through the application.
        void (*end)(TApplication& app);
        int16_t status;
        bool windowGoneAtEnd;
    };
    const Case cases[] = {
        {"the main window's end posts the application's status",
         [](TApplication& app) {
             // The status must be set before the window is destroyed, since its end posts the
             // value held at that moment: 9 here becomes the return value.
             app.Status = 9;
             DestroyWindow(app.MainWindow->HWindow);
         },
         9, true},
        {"any quit request ends the loop with its code", [](TApplication&) { PostQuitMessage(42); },
         42, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDesktop desk;
        IdleScript script(desk);
        int destroyed = 0;
        HWND main = 0;
        script.waitFor([&] {
            TApplication* app = GetApplicationObject();
            if (app->MainWindow == nullptr || !IsWindowVisible(app->MainWindow->HWindow))
                return false;
            // The handle is kept before the ending action runs, so that it can be tested later,
            // when the window and its object may be gone.
            main = app->MainWindow->HWindow;
            c.end(*app);
            return true;
        });
        const int16_t status = runAsWinMain(
            0, [&] { return new TMainWindow(destroyed); }, SW_SHOWNORMAL, {},
            [&](TestApplication&) { EXPECT_EQ(!IsWindow(main), c.windowGoneAtEnd); });
        EXPECT_EQ(status, c.status);
        // The application's end deletes a main window object that still exists, and with it
        // any window it still has.
        EXPECT_EQ(destroyed, 1);
        // In the 42 case the window outlives the loop, so only the deletion of its object can have
        // removed it by now.
        EXPECT_FALSE(IsWindow(main));
    }
}

TEST(Application, ShowsTheMainWindowOnceWithTheShowStateGivenAtStart) {
    struct Case {
        int16_t cmdShow;
        display::ShowState shown;
    };
    const Case cases[] = {
        {SW_SHOWNORMAL, display::ShowState::Normal},
        {SW_SHOWMINIMIZED, display::ShowState::Minimized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmdShow);
        TestDesktop desk;
        IdleScript script(desk);
        int destroyed = 0;
        script.waitFor([&] {
            TApplication* app = GetApplicationObject();
            if (app->MainWindow == nullptr || app->MainWindow->HWindow == 0) return false;
            const HWND main = app->MainWindow->HWindow;
            EXPECT_EQ(desk.nativeWindow(main)->show, c.shown);
            EXPECT_EQ(IsIconic(main) != FALSE, c.shown == display::ShowState::Minimized);
            // Closing the window ends the loop; Status was never changed, so the run returns 0.
            desk.display().close(desk.nativeWindow(main)->id);
            return true;
        });
        EXPECT_EQ(runAsWinMain(
                      0, [&] { return new TMainWindow(destroyed); }, c.cmdShow),
                  0);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(destroyed, 1);
    }
}

TEST(Application, TheIdleStepRunsWhileNothingWaits) {
    TestDesktop desk;
    IdleScript script(desk);
    int destroyed = 0;
    // Built directly rather than through runAsWinMain, so that the steps can read IdleSteps while
    // it runs. The counter is declared earlier and is still there when the application deletes its
    // window.
    TIdleCountingApplication app(0, [&] { return new TMainWindow(destroyed); });
    int stepsSeen = 0;
    script.waitFor([&] { return app.MainWindow != nullptr && app.MainWindow->HWindow != 0; });
    // The count is noted in one step and compared in the next, so at least one idle step must have
    // run between the two.
    script.then([&] { stepsSeen = app.IdleSteps; });
    script.then([&] {
        EXPECT_GT(app.IdleSteps, stepsSeen);
        DestroyWindow(app.MainWindow->HWindow);
    });
    app.Run();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(app.Status, 0);
}

TEST(Application, CanCloseIsTheMainWindowsAnswer) {
    TestDesktop desk;
    TestApplication app(0, nullptr);
    EXPECT_TRUE(app.CanClose()) << "without a main window";
    int destroyed = 0;
    app.MainWindow = new TMainWindow(destroyed, FALSE);
    EXPECT_FALSE(app.CanClose());
    // The same window now gives the other answer, which shows that the application asks it each
    // time and keeps no earlier result.
    static_cast<TMainWindow*>(app.MainWindow)->Closable = TRUE;
    EXPECT_TRUE(app.CanClose());
}

TEST(KeyboardHandler, FollowsTheActivationOfMarkedWindows) {
    TestDesktop desk;
    IdleScript script(desk);
    int destroyed[2] = {};
    TestApplication app(0, [&] {
        auto* main = new TMainWindow(destroyed[0]);
        // The mark is set before the window is created, so its first activation already finds it.
        main->EnableKBHandler();
        return main;
    });
    TMainWindow* other = nullptr;
    auto nativeOf = [&](TWindowsObject* object) { return desk.nativeWindow(object->HWindow)->id; };
    script.waitFor([&] { return app.MainWindow != nullptr && app.MainWindow->HWindow != 0; });
    script.then([&] {
        EXPECT_EQ(app.KBHandlerWnd, app.MainWindow) << "the marked main window is active";
        other = new TMainWindow(destroyed[1]);
        // Nothing else shows this second window: the start's show state goes to the main window,
        // so it needs the visible style before Create.
        other->Attr.Style |= WS_VISIBLE;
        // A failed ASSERT leaves only this lambda; the script's later steps would still run.
        ASSERT_TRUE(other->Create());
        desk.display().activate(nativeOf(other));
    });
    script.then([&] {
        EXPECT_EQ(GetActiveWindow(), other->HWindow);
        EXPECT_EQ(app.KBHandlerWnd, nullptr) << "an unmarked window is active";
        desk.display().activate(nativeOf(app.MainWindow));
    });
    script.then([&] {
        EXPECT_EQ(app.KBHandlerWnd, app.MainWindow);
        desk.display().deactivate(nativeOf(app.MainWindow));
    });
    script.then([&] {
        EXPECT_EQ(app.KBHandlerWnd, nullptr) << "no window is active";
        desk.display().activate(nativeOf(app.MainWindow));
    });
    script.then([&] {
        EXPECT_EQ(app.KBHandlerWnd, app.MainWindow);
        // This also deletes the object, as the count of 1 at the end shows, so the pointer must
        // not be used afterwards.
        other->ShutDownWindow();
        DestroyWindow(app.MainWindow->HWindow);
        // Checked in the same step: the handler is cleared during DestroyWindow itself, while the
        // main window's object still exists.
        EXPECT_EQ(app.KBHandlerWnd, nullptr) << "the handler's window is gone";
    });
    app.Run();
    EXPECT_TRUE(script.finished());
    // Only the second window's count is checked, because the main window's object lives until the
    // application ends, after this line.
    EXPECT_EQ(destroyed[1], 1);
}

} // namespace
