#pragma once

class Assets;

// Registers the packaged templates "Alert" (a dialog) and "Message" (a toast).
void RegisterDialogTemplates(Assets& assets);
