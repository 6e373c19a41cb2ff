// The printer's page: the paper named in page setup, found whatever the case of its name.

#include "platform/Printers.h"

#include <gtest/gtest.h>

TEST(PrinterTest, ThePaperNamedIsThePagePrintedOn) {
    struct Case {
        const char* Paper;
        double WidthMm, HeightMm;
    };
    const Case cases[] = {
        {"A4", 210, 297},
        {"a5", 148, 210},
        {"Envelope You 4", 105, 235}, // the last of the papers offered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Paper);
        Printer().SetPaperName(c.Paper);
        const TPrinterPage page = Printer().Page();
        // The paper's size passes through whole points: within half a millimetre.
        const double slack = page.PixelsPerInchX / 25.4 / 2;
        EXPECT_NEAR(page.PhysicalWidth, c.WidthMm / 25.4 * page.PixelsPerInchX, slack);
        EXPECT_NEAR(page.PhysicalHeight, c.HeightMm / 25.4 * page.PixelsPerInchY, slack);
    }
    Printer().SetPaperName("");
}
