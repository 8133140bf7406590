#pragma once
// The rich-text viewer: shows a document (RVDocument.h) in the look of a
// style sheet (RVStyle.h), scrolls, follows links, selects, copies and finds.
//
// The model is the source of truth: load or build the document, then call
// Format() to lay it out (RVRender.h). Changing the model or the sheet shows
// nothing until the next Format(). Link clicks, finds and copies work on the
// last formatted state.
//
// Roles: TRichView and TteRichView (the skinned variant, same behaviour);
// the data-aware variants are in DBRichView.h, the print buffer in RVEditor.h.
//
// Event handlers (OnJump, OnClick, ...) are called from Qt's event handling
// and must not throw: connect them through the ui layer's guarded helper.
// Nothing here throws but std::bad_alloc.

#include "platform/richtext/RVBudget.h"
#include "platform/richtext/RVDocument.h"
#include "platform/richtext/RVRender.h"
#include "platform/richtext/RVStyle.h"
#include "platform/richtext/RtfReader.h"

#include <QPixmap>
#include <QTextBrowser>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

class TMemoryStream;

// View options (bit flags).
enum TRVOption : unsigned {
    // The user may select text with the mouse and the keyboard.
    rvoAllowSelection = 1u << 0,
    // Item tags are texts. Tags are always kept as texts here; the flag is
    // recorded for callers that ask.
    rvoTagsArePChars = 1u << 1,
    // A single click follows a link. Links here always follow on a single
    // click; the flag is recorded for callers that ask.
    rvoSingleClick = 1u << 2,
    // Recorded only: scrolling, page-break marks and repainting on Format()
    // behave alike with or without them.
    rvoScrollToEnd = 1u << 3,
    rvoShowPageBreaks = 1u << 4,
    rvoFormatInvalidate = 1u << 5,
    // Auto-copy: when the user ends a selection (mouse button or key
    // released), the selection goes to the clipboard at once, in each format
    // whose flag is set: plain text, the native format, RTF, and, when the
    // selection is one picture, the picture itself.
    rvoAutoCopyText = 1u << 6,
    rvoAutoCopyRVF = 1u << 7,
    rvoAutoCopyImage = 1u << 8,
    rvoAutoCopyRTF = 1u << 9,
    // A right click removes the selection (before any pop-up menu shows).
    rvoRClickDeselects = 1u << 10,
};

class TRichView : public QTextBrowser {
    Q_OBJECT
public:
    explicit TRichView(QWidget *parent = nullptr);
    ~TRichView() override;

    // MIME type of the native clipboard format.
    static const QString NativeMimeType;

    // --- style sheet and options -------------------------------------------
    // A sheet shared with its window (and other views): the view keeps it
    // alive as long as it uses it, so no owner needs to unhook it.
    void SetStyle(std::shared_ptr<TRVStyle> style);
    // A sheet borrowed from a caller that outlives the view or unhooks it;
    // nullptr returns to the view's own default sheet.
    void SetStyle(TRVStyle *style);
    TRVStyle &Style();
    const TRVStyle &Style() const;

    unsigned Options() const { return options_; }
    void SetOptions(unsigned options);

    // How RTF reading maps runs and paragraphs onto the sheet (default:
    // closest existing style for both, nothing added).
    TRVStyleMode TextStyleMode = TRVStyleMode::UseClosest;
    TRVStyleMode ParaStyleMode = TRVStyleMode::UseClosest;

    // The view's own background, used when the document brings none; an
    // invalid colour means the sheet's Color.
    void SetColor(const QColor &color);
    QColor Color() const { return color_; }
    // A picture tiled over the background (null: none).
    void SetBackgroundPixmap(const QPixmap &pixmap);

    // What a loaded document may hold; one beyond it is replaced by a single
    // paragraph saying so (TRVBudget::Message), and TooLarge() is true.
    TRVBudget Budget;
    bool TooLarge() const { return tooLarge_; }

    // --- document ----------------------------------------------------------
    TRVDocument &Document() { return doc_; }
    const TRVDocument &Document() const { return doc_; }

    // Empties the document and the view.
    void Clear();
    // Adds text as new paragraph(s) in the given styles; paraNo < 0 appends
    // it to the current paragraph instead.
    void AddNL(const QString &text, int styleNo, int paraNo);

    // Replaces the document by the native stream read from the stream's
    // position to its end and keeps the style tables it brings for
    // ApplyLoadedStyles(); the sheet is left as it is. Damaged input keeps
    // what could be read and returns false.
    bool LoadRVFFromStream(TMemoryStream &stream);
    // Puts the style tables of the last native load into the sheet: the
    // document's own, or for a document without them those the last document
    // with tables brought (or the sheet's from before the first load). Every
    // text size gets `sizeStep` added (at least 1 point), so a caller's step
    // never piles up from load to load.
    void ApplyLoadedStyles(int sizeStep = 0);
    // Appends the RTF read from the stream's position to its end, mapped onto
    // the sheet as TextStyleMode/ParaStyleMode say; each hyperlink's tag comes
    // from OnReadHyperlink (default: its target). Damaged input keeps what
    // could be read and returns false.
    bool LoadRTFFromStream(TMemoryStream &stream);
    // Writes the whole document (or the selection) as RTF at the stream's
    // position; each link's address comes from OnURLNeeded (default: its tag).
    bool SaveRTFToStream(TMemoryStream &stream, bool selectionOnly = false);

    // Lays the document out again with the sheet's current values, keeping
    // the scroll position where it can. The first Format() after a load or
    // Clear() shows the document from its beginning instead, also when the
    // view is hidden and shown only later.
    void Format();
    // Height of the formatted document in pixels, margins included.
    int DocumentHeight() const;
    void ScrollTo(int y);

    // --- items ---------------------------------------------------------------
    int ItemCount() const { return doc_.ItemCount(); }
    int GetItemStyle(int itemNo) const { return doc_.GetItemStyle(itemNo); }
    QString GetItemText(int itemNo) const { return doc_.GetItemText(itemNo); }

    // --- links ---------------------------------------------------------------
    // The link item with this jump id: its document (the top one or a table
    // cell's) and index; an invalid ref when there is none.
    TRVItemRef GetJumpPointLocation(int jumpId);
    // The top-level item holding the link (the table for a link in a cell), or -1.
    int GetJumpPointItemNo(int jumpId);
    // The tag of the link item with this jump id; empty when there is none.
    QString GetJumpTag(int jumpId);

    // --- selection and find --------------------------------------------------
    bool SelectionExists() const;
    void Deselect();
    QString GetSelText() const;
    // The selection as a document of its own (a selection inside one table
    // cell gives that cell's part; one crossing a table takes it whole).
    TRVDocument SelectionDocument() const;
    // Copies the selection as plain text, RTF and native; nothing without one.
    void CopyDef();
    // Finds text downward, ignoring case, from the end of the selection, or
    // from the first visible item when nothing is selected, into table cells.
    // A hit must lie inside one text item. Selects the hit and scrolls it into
    // view; returns false, changing nothing, when there is none below.
    bool SearchText(const QString &text);

    // --- events --------------------------------------------------------------
    std::function<void(int jumpId)> OnJump;
    std::function<QString(const QString &target)> OnReadHyperlink;
    std::function<QString(int jumpId)> OnURLNeeded;
    std::function<void()> OnClick;

protected:
    // Replaces the document by the budget's message.
    void ShowTooLarge();
    QMimeData *createMimeDataFromSelection() const override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    void Invalidate();
    void ApplyBackground();
    const TRVSpan *SpanOf(const TRVDocument *doc, int item) const;
    void ExtractRange(const TRVDocument &doc, int a, int b, TRVDocument &out,
                      std::vector<int> &jumpIds) const;
    void CollectJumpIds(const TRVDocument &doc, std::vector<int> &jumpIds) const;
    TRVDocument SelectionDocument(std::vector<int> &jumpIds) const;
    QByteArray RtfOf(const TRVDocument &doc, const std::vector<int> *jumpIds) const;
    // The selection in the formats whose rvoAutoCopy* flags are in `formats`.
    QMimeData *MimeOfSelection(unsigned formats) const;
    // Auto-copy after the user changed the selection.
    void AutoCopy();

    TRVDocument doc_;
    TRVStyle ownStyle_;
    TRVStyle *style_ = nullptr;
    std::shared_ptr<TRVStyle> sharedStyle_; // holds style_ when it is shared
    unsigned options_ = rvoAllowSelection;
    QColor color_;
    QPixmap backgroundPixmap_;
    std::vector<TRVSpan> spans_;
    std::unordered_map<const TRVDocument *, std::vector<int>> spanIndex_; // doc -> item -> span
    QPoint pressPos_;
    bool selectionChanged_ = false; // by the user, since the last auto-copy
    std::optional<QList<TRVTextStyle>> loadedTextStyles_;
    std::optional<QList<TRVParaStyle>> loadedParaStyles_;
    bool tooLarge_ = false;
    bool fromStart_ = true; // the document changed since the last Format()
};

// The skinned viewer of the programs: the same behaviour.
class TteRichView : public TRichView {
    Q_OBJECT
public:
    using TRichView::TRichView;
};

} // namespace platform
