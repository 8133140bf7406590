#pragma once
// The print preview's page stepping and its page label, the same in both
// programs' print windows (their layouts, captions and queries stay their own).

namespace platform {
class TLabel;
class TRVPrintPreview;
} // namespace platform

namespace book {

// Sets `label` to "<page> из <pages>" for the page `preview` shows.
void ShowPageLabel(const platform::TRVPrintPreview &preview, platform::TLabel &label);
// One page back (nothing on the first) or on (nothing on the last or without
// pages), then the label. Nothing throws.
void PreviousPage(platform::TRVPrintPreview &preview, platform::TLabel &label);
void NextPage(platform::TRVPrintPreview &preview, platform::TLabel &label);

} // namespace book
