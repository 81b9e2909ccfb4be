// Shows the three elements through pelwick.hpp, steps the bar, and lets
// them go out of scope: each must have been made, and none be left after;
// then a billboard behind the window.
// Exits 0 when everything held.
#include <pelwick.hpp>

#include <cstdio>
#include <utility>

namespace {

int failures;

// Prints passes as well as failures and carries on after a failure, so one run reports every check
// it reaches.
void check(bool holds, const char *what)
{
    printf("%s: %s\n", holds ? "ok" : "FAILED", what);
    failures += !holds;
}

bool stands(const char *title)
{
    return FindWindowA("STATIC", title) != nullptr;
}

// Whether window comes after above in the stacking order.
bool below(HWND above, HWND window)
{
    for (int i = 0; i < 1000 && above; i++) {
        above = GetWindow(above, GW_HWNDNEXT);
        if (above == window)
            return true;
    }
    return false;
}

// Whether no shown window stands below window.
bool at_bottom(HWND window)
{
    for (int i = 0; i < 10000 && (window = GetWindow(window, GW_HWNDNEXT)) != nullptr; i++)
        if (IsWindowVisible(window))
            return false;
    return true;
}

// Waits while dispatching this thread's messages, which a plain Sleep would leave queued, timers
// included. The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to
// 0x10 is 32 milliseconds.
void pump(DWORD milliseconds)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(10);
    }
}

} // namespace

int main()
{
    HWND owner = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                                 nullptr, nullptr);
    {
        pelwick::Billboard billboard(owner);
        pelwick::ProgressBar bar(owner, 100, 300, 400, 24);
        pelwick::StatusText text(owner, 100, 330, 400, 20);
        check(billboard && bar && text, "each element is made");
        check(stands(PELWICK_BILLBOARD_TITLE) && stands(PELWICK_PROGRESSBAR_TITLE) &&
                  stands(PELWICK_STATUSTEXT_TITLE),
              "each element's window stands");
        pelwick::ProgressBar second(owner, 0, 0, 10, 10);
        check(!second, "a second bar is refused while the first lives");

        check(bar.SetNumOfSteps(2) == 50, "SetNumOfSteps");
        bar.SetInterval(20);
        bar.Show();
        check(bar.Start() == 2, "Start");
        text.SetFontHeight(-16);
        text.Show();
        text.SetText(L"Копирование файлов...");
        billboard.Show();
        pump(200);
        check(bar.NextStep() == 1, "NextStep");
        pelwick::ProgressBar moved = std::move(bar);
        check(moved && !bar, "the bar moves to another owner");
        check(moved.NextStep() == 0, "the moved owner steps it");
    }
    check(!stands(PELWICK_BILLBOARD_TITLE) && !stands(PELWICK_PROGRESSBAR_TITLE) &&
              !stands(PELWICK_STATUSTEXT_TITLE),
          "every element is removed when it goes out of scope");
    {
        pelwick::ProgressBar again(owner, 100, 300, 400, 24);
        check((bool)again, "a bar is made again once the first is gone");
    }
    check(!stands(PELWICK_PROGRESSBAR_TITLE), "and removed again");
    {
        pelwick::Billboard behind = pelwick::Billboard::Behind(owner, L"");
        HWND billboard = behind.GetCtrlHandle();
        check(behind && billboard && !GetWindow(billboard, GW_OWNER), "a billboard behind is owned by none");
        check(below(owner, billboard) && at_bottom(billboard), "it stands below the window, at the bottom");
        check(IsWindowVisible(owner) != 0, "the window shows again");
    }
    check(!stands(PELWICK_BILLBOARD_TITLE), "the billboard behind is removed by scope");
    DestroyWindow(owner);
    return failures ? 1 : 0;
}
