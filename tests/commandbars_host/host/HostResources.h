#pragma once
// Resource ids of the host: one toolbar resource (with its image strip of the
// same id) per fixture bar, and the command ids of their buttons, whose
// prompts give the tooltips.
#define IDR_HOST_STANDARD 601
#define IDR_HOST_ALIGN 602
#define IDR_HOST_MIRRORED 603
#define IDR_HOST_HEADING 604
#define IDR_HOST_ZOOM 605
#define IDR_HOST_PALETTE 606
