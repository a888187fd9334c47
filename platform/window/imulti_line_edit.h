#pragma once
// A multi-line text editor. It holds bytes of the process's code page with
// LF line ends and shows them through the code page's glyphs
// (editor_codec.h). Files are read and written in the CR-LF format of
// platform/library/crlf_file.h. Every operation may be called from any
// thread and is carried out on the main thread while the caller waits;
// importFromFile and exportToFile read, convert and write on the caller's
// thread, and a job's import goes into the window in parts, so the window
// stays responsive while a large text loads. What would change the text
// during such a load (typed and pasted text, appendText, cut, paste, undo)
// is carried out in its order right after it, so nothing lands inside the
// loaded text; characters the code page lacks are typed and pasted as '?'.

#include <functional>
#include <string_view>

#include "platform/library/istring.h"
#include "platform/window/geometry.h"
#include "platform/window/iwindow.h"
#include "platform/window/style_bits.h"

class EditorWidget;
class IFont;
class QString;

class IMultiLineEdit : public IWindow {
  public:
    using Style = StyleBits<IMultiLineEdit>;
    static constexpr Style wordWrap{0x1}, border{0x2}, verticalScroll{0x4}, horizontalScroll{0x8},
        visible{0x80000000};
    // Visible, word wrap, border, vertical scroll bar.
    static Style defaultStyle();

    // cfText: a line end is CR LF in a file; noTran: a line end is LF.
    enum EOLFormat { cfText, noTran };

    // An empty rectangle leaves the place to the parent (a frame sizes its
    // client itself).
    IMultiLineEdit(unsigned long id, IWindow* parent, IWindow* owner,
                   const IRectangle& rectangle = IRectangle(), const Style& style = defaultStyle());

    // Inserts the file at the cursor: every byte but the last; CR LF, lone CR
    // and lone LF each one line end. IAccessError when the file cannot be
    // opened or read or holds fewer than two bytes. The load is not an
    // undoable change. cfText only (IInvalidParameter otherwise).
    IMultiLineEdit& importFromFile(const char* fileName, EOLFormat type = cfText);
    // Writes the text with CR LF line ends and one 0x1A; nothing at all for an
    // empty text. Answers the text bytes written, or 0 when the file cannot be
    // opened or written whole. "PRN" is the default printer; a disk file is
    // written whole or not at all wherever that keeps what a direct write
    // keeps (platform/system/output_text_file.h).
    // cfText only (IInvalidParameter otherwise).
    unsigned long exportToFile(const char* fileName, EOLFormat type = cfText);

    // Deletes the whole text; not an undoable change.
    IMultiLineEdit& removeAll();
    // Cursor to the start of line lineNumber (0 = the first; past the end:
    // the last line), nothing selected.
    IMultiLineEdit& moveCursorToLine(unsigned long lineNumber);
    // Appends text at the end without moving the cursor. In both formats CR
    // LF, lone CR and lone LF each start a new line.
    IMultiLineEdit& appendText(const char* text, EOLFormat type = cfText);
    // The whole text (LF line ends).
    IString text() const;

    // Selects from insertion point lower to upper (clamped to the text).
    IMultiLineEdit& selectRange(const IRange& range = IRange());
    bool hasSelectedText() const;
    // The selected text in the locale's encoding, for use as a name.
    IString selectedText() const;
    // The selected text as the editor holds it: code-page bytes, LF line ends.
    IString selectedCodePageText() const;
    // Code-page bytes as the editor shows them, in the locale's encoding (a
    // file name made from the editor's text).
    static IString localeTextOf(const IString& codePageText);

    // The selection to the clipboard; IInvalidRequest when nothing is
    // selected, IAccessError when the clipboard refuses the text.
    IMultiLineEdit& copy();
    IMultiLineEdit& cut();
    // The clipboard's text at the cursor; IInvalidRequest when it holds none.
    IMultiLineEdit& paste();
    bool clipboardHasTextFormat() const;

    // Undoes the last change; with nothing to undo, nothing happens.
    IMultiLineEdit& undo();

    IMultiLineEdit& enableWordWrap(bool wrap = true);
    IMultiLineEdit& disableWordWrap() { return enableWordWrap(false); }
    bool isWordWrap() const;

    // Gives the editor font as a whole (fraction and emphasis included); an
    // empty face or a size of 0 takes the desktop's. IAccessError naming
    // MLM_SETFONT when the editor does not take it (a style sheet that sets
    // its font) or no longer exists; the editor then keeps its font.
    IMultiLineEdit& setFont(const IFont& font);

  private:
    EditorWidget* editor() const;
    // The editor; IInvalidRequest naming operation when nothing is selected.
    EditorWidget* selection(const char* operation) const;
    // Inserts bytes at the cursor as a load: in parts, not undoable.
    void loadText(std::string_view bytes);
    // Carries change out on the main thread: now, or during a load right
    // after it (editor_load_hold.h).
    void changeText(std::function<void(EditorWidget&)> change);
};
