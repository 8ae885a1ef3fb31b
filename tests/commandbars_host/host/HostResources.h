#pragma once
// Resource ids of the host: one toolbar resource (with its image strip of the
// same id) per fixture bar, and the command ids of their buttons, whose
// prompts give the tooltips; the menus of the menu bar.
#define IDR_HOST_STANDARD 601
#define IDR_HOST_ALIGN 602
#define IDR_HOST_MIRRORED 603
#define IDR_HOST_HEADING 604
#define IDR_HOST_ZOOM 605
#define IDR_HOST_PALETTE 606
#define IDR_HOST_OVERFLOW 607
// The buttons of the overflowing bar, ids from the first one on.
#define IDC_HOST_OVERFLOW_FIRST 701
#define HOST_OVERFLOW_COUNT 36
// The menu bar's menu and the menus of the MDI and OLE forms.
#define IDR_HOST_MENU 620
#define IDR_HOST_MDIMENU 621
#define IDR_HOST_OLEMENU 622

// The controls of the bar of edit and combo boxes, and the command Ctrl+C
// stands for while that bar shows.
#define IDC_HOST_CITY 801
#define IDC_HOST_PRIORITY 802
#define IDC_HOST_FIND 803
#define IDC_HOST_MORE 804
#define IDC_HOST_NAME 805
#define IDC_HOST_COPY_ACCEL 806
#define HOST_CITY_COUNT 30

// File's Close in the MDI form: closes the active child.
#define IDC_HOST_CLOSECHILD 2103
// The menu of the MDI children that have one.
#define IDR_HOST_CHILDMENU 623

// A modal dialog of the frame: OK and Cancel under a line of text; the frame's
// push button that opens it or another modal window.
#define IDD_HOST_MODAL 630
#define IDC_HOST_MODAL 631
