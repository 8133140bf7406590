// The search tests still list this file; the main itself is tests/main's.
#include "tests/main/OwnSettingsTestMain.cpp"
