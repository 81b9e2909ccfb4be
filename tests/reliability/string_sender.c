/* A second process that sends the status text and the billboard their
 * string messages with the addresses named on its command line (hex), and
 * then with the address of a string of its own, which it writes (hex) to
 * the file named first, so the receiver can tell whether it means anything
 * there.  It exits 1 when a window was missing or a send timed out. */
#include <windows.h>
#include <stdio.h>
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
    FILE *said;
    int i;
    if (argc < 2)
        return 1;
    for (i = 2; i < argc; i++)
        if (!send_to_both((LPARAM)strtoull(argv[i], 0, 16)))
            return 1;
    if (!send_to_both((LPARAM)own))
        return 1;
    said = fopen(argv[1], "w");
    if (!said)
        return 1;
    fprintf(said, "%llx\n", (unsigned long long)(UINT_PTR)own);
    return fclose(said) ? 1 : 0;
}
