#pragma once
// Routes accelerator keys of frames before Qt's shortcuts see them: a key of
// a frame's accelerator table becomes the row's command for that frame, so an
// accelerator wins over a menu mnemonic with the same key (Alt+X beside
// "E~xit"). While the first menu item with the command's id is disabled, its
// keys give no command and do nothing else either.

class AcceleratorRouter {
  public:
    // Installs the router on the application once (main thread).
    static void install();
};
