#include "statustext.h"
#include "../util/platform.h"

// Shift-JIS on a Japanese 9x system, whose fonts would otherwise not draw
// the double-byte text; the NT family maps the default set itself.
BYTE choose_charset()
{
    if (nt_family())
        return DEFAULT_CHARSET;
    if (PRIMARYLANGID(GetSystemDefaultLangID()) == LANG_JAPANESE)
        return SHIFTJIS_CHARSET;
    return DEFAULT_CHARSET;
}
