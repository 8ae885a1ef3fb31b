#pragma once
// Resources and ids of the bar-state tests.
#define IDR_STATE_MENU 100
#define ID_STATE_FIRST 1001
#define ID_STATE_SECOND 1002
#define ID_STATE_POPUP 1003
#define ID_STATE_INNER 1004
#define ID_STATE_OTHER 1005
#define ID_STATE_STANDARD_BAR 200
#define ID_STATE_SECOND_BAR 201
