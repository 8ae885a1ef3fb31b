#pragma once
// Strings of the status-bar tests beside the framework's indicators.
#define IDS_TEST_PANE 33100   // "Pane text"
#define ID_TEST_NO_STRING 33101
