/* A second process that sends the status text and the billboard their
 * string messages with the addresses named on its command line (hex), and
 * then with the address of a string of its own.  Its exit code is that
 * address, so the receiver can tell whether it means anything there; 1
 * means a window was missing or a send timed out. */
#include <windows.h>
#include <stdlib.h>

#include <pelwick.h>

static int send_to_both(LPARAM address)
{
    HWND text = FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE);
    HWND billboard = FindWindowA("STATIC", PELWICK_BILLBOARD_TITLE);
    DWORD_PTR result;
    if (!text || !billboard)
        return 0;
    return SendMessageTimeoutA(text, WM_STATUSTEXT_SETTEXT, 0, address, SMTO_NORMAL, 5000, &result) &&
           SendMessageTimeoutA(billboard, WM_BBDISPLAY_SETFILE, 0, address, SMTO_NORMAL, 5000, &result);
}

int main(int argc, char **argv)
{
    static char own[] = "a string that lives in the sender's memory";
    int i;
    for (i = 1; i < argc; i++)
        if (!send_to_both((LPARAM)strtoul(argv[i], 0, 16)))
            return 1;
    if (!send_to_both((LPARAM)own))
        return 1;
    return (int)(DWORD_PTR)own;
}
