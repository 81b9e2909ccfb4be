/*
 * Makes Pelwick.dll believe high contrast is on by pointing its import entry for
 * SystemParametersInfoA at answer, which forwards all other questions to the real function. The
 * system colours are swapped for the scheme's at the same time and kept in saved for
 * high_contrast_off. The two calls must alternate: a second high_contrast_on would save the
 * scheme's colours as the system's own.
 */
#include "contrast.h"
#include "../../tests/support/announce.h"
#include "../../tests/support/imports.h"

#include <windows.h>

namespace {

typedef BOOL(WINAPI *SystemParametersInfoProcedure)(UINT, UINT, PVOID, UINT);

SystemParametersInfoProcedure platform;
UINT_PTR *entry;

// Windows' own "High Contrast Black": white on black, the selection in
// cyan with black text.
const int elements[] = {COLOR_WINDOW,        COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,
                        COLOR_HIGHLIGHTTEXT, COLOR_BTNSHADOW,  COLOR_BTNHIGHLIGHT};
// Matches elements index by index: the third, COLOR_HIGHLIGHT, gets RGB(26, 235, 255).
const COLORREF scheme[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(26, 235, 255),
                           RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)};
const int count = sizeof elements / sizeof elements[0];
COLORREF saved[count];

BOOL WINAPI answer(UINT action, UINT size, PVOID value, UINT flags)
{
    if (action != SPI_GETHIGHCONTRAST || !value)
        return platform(action, size, value, flags);
    ((HIGHCONTRASTA *)value)->dwFlags = HCF_AVAILABLE | HCF_HIGHCONTRASTON;
    return TRUE;
}

} // namespace

bool high_contrast_on()
{
    entry = import_entry(GetModuleHandleA("Pelwick.dll"), "SystemParametersInfoA");
    if (!entry)
        return false;
    // Read before the entry is overwritten, since answer forwards through it.
    platform = (SystemParametersInfoProcedure)(void (*)()) * entry;
    write_import_entry(entry, (UINT_PTR)answer);
    for (int i = 0; i < count; i++)
        saved[i] = GetSysColor(elements[i]);
    SetSysColors(count, elements, scheme);
    announce_contrast_change();
    return true;
}

void high_contrast_off()
{
    if (!entry)
        return;
    write_import_entry(entry, (UINT_PTR)platform);
    SetSysColors(count, elements, saved);
    announce_contrast_change();
    entry = nullptr;
}
