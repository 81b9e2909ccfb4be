// A module's import address table: the entry through which it calls a
// function of another module, which can be given another address.  For
// the import-table recorder, and for the gallery's high-contrast tiles.
#ifndef PELWICK_TEST_IMPORTS_H
#define PELWICK_TEST_IMPORTS_H

#include <windows.h>

// The entry through which the module calls the function it imports by
// that name, or 0 where it imports none.
UINT_PTR *import_entry(HMODULE module, const char *name);

// Writes the entry, which stays read-only to the module's own code.
void write_import_entry(UINT_PTR *entry, UINT_PTR value);

#endif
