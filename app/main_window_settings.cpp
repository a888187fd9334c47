// The settings file: the load at start-up with its repair, and Save Settings.

#include <string>

#include "app/globals.h"
#include "app/main_window.h"
#include "platform/library/iexception.h"
#include "platform/library/iprofile.h"
#include "platform/window/dos_beep.h"
#include "platform/window/imessage_box.h"

namespace {

constexpr char kApplication[] = "TAGRINSE";

// A stored string counts up to its first NUL, as other profile writers end
// their strings with one; whether it is empty is told by its stored length.
struct StoredString {
    IString value;
    bool stored;  // false: the stored value has length 0
};

StoredString stringWithKey(const IProfile& profile, const char* key) {
    IString stored = profile.elementWithKey(key);
    return {IString(stored.c_str()), !stored.empty()};
}

int integerWithKey(const IProfile& profile, const char* key) {
    return static_cast<int>(profile.integerWithKey(key));
}

}  // namespace

int MainWindow::loadSettings() {
    return loadSettings(kRepairsAtLoad);
}

int MainWindow::loadSettings(int repairsLeft) {
    try {
        IProfile profile(settingsFileName);
        profile.setDefaultApplicationName(kApplication);
        NoNL = integerWithKey(profile, "NoNL");
        NoBR = integerWithKey(profile, "NoBR");
        AddUrl = integerWithKey(profile, "AddUrl");
        MixUrl = integerWithKey(profile, "MixUrl");
        UseUnderscore = integerWithKey(profile, "UseUnderscore");
        SaveTemp = integerWithKey(profile, "SaveTemp");
        ToClipboard = integerWithKey(profile, "ToClipboard");
        StoredString saveDirectory = stringWithKey(profile, "Default");
        UseSaveDir = integerWithKey(profile, "UseSaveDir");
        if (saveDirectory.stored) defaultSaveDirectory = saveDirectory.value;
        StoredString loadMask = stringWithKey(profile, "LoadDefault");
        UseLoadDir = integerWithKey(profile, "UseLoadDir");
        if (loadMask.stored) defaultLoadMask = loadMask.value;
        StoredString extension = stringWithKey(profile, "Extent");
        if (extension.stored) saveExtension = extension.value;
        Xsize = integerWithKey(profile, "Xsize");
        Ysize = integerWithKey(profile, "Ysize");
        Xpoint = integerWithKey(profile, "Xpoint");
        Ypoint = integerWithKey(profile, "Ypoint");
        IString faceName = stringWithKey(profile, "FontFace").value;
        long pointSize = profile.integerWithKey("FontSize");
        textFont = IFont(faceName.c_str(), static_cast<unsigned long>(pointSize));
        editor.setFont(textFont);
    } catch (const IException&) {
        repairSettings(repairsLeft);
    }
    return 1;
}

// Rewrites the file from the values in memory, with the frame's geometry,
// and reads it again. Runs at most repairsLeft times per load, so a file
// that no save can mend does not keep the program beeping.
void MainWindow::repairSettings(int repairsLeft) {
    if (repairsLeft == 0) return;
    takeFrameGeometry();
    AddUrl = 0;
    UseUnderscore = 1;
    saveSettings();
    loadSettings(repairsLeft - 1);
}

void MainWindow::takeFrameGeometry() {
    IPoint corner = position();
    ISize extent = size();
    Xpoint = corner.x();
    Ypoint = corner.y();
    Xsize = extent.width();
    Ysize = extent.height();
}

int MainWindow::saveSettings() {
    try {
        IProfile profile(settingsFileName);
        profile.setDefaultApplicationName(kApplication);
        profile.addOrReplaceElementWithKey("NoNL", NoNL);
        profile.addOrReplaceElementWithKey("NoBR", NoBR);
        profile.addOrReplaceElementWithKey("AddUrl", AddUrl);
        profile.addOrReplaceElementWithKey("MixUrl", MixUrl);
        profile.addOrReplaceElementWithKey("ToClipboard", ToClipboard);
        profile.addOrReplaceElementWithKey("SaveTemp", SaveTemp);
        profile.addOrReplaceElementWithKey("UseUnderscore", UseUnderscore);
        takeFrameGeometry();
        profile.addOrReplaceElementWithKey("Xpoint", Xpoint);
        profile.addOrReplaceElementWithKey("Ypoint", Ypoint);
        profile.addOrReplaceElementWithKey("Xsize", Xsize);
        profile.addOrReplaceElementWithKey("Ysize", Ysize);
        profile.addOrReplaceElementWithKey("UseSaveDir", UseSaveDir);
        profile.addOrReplaceElementWithKey("Default", defaultSaveDirectory);
        profile.addOrReplaceElementWithKey("UseLoadDir", UseLoadDir);
        profile.addOrReplaceElementWithKey("LoadDefault", defaultLoadMask);
        profile.addOrReplaceElementWithKey("Extent", saveExtension);
        profile.addOrReplaceElementWithKey("FontFace", textFont.name());
        profile.addOrReplaceElementWithKey("FontSize", static_cast<long>(textFont.pointSize()));
        return 1;
    } catch (const IException& error) {
        DosBeep(750, 500);
        IMessageBox(this).show(error, 0);
        return 0;
    }
}
