// The refusal of a job too large tells the amount that refused it: never
// one that reads as the bound itself.
#include <gtest/gtest.h>

#include <string>

#include "plugin/engine/QVRjobSize.h"
#include "tests/support/TestEnv.h"

namespace {

// Builds job sizes by hand around the byte bound and checks that QVR_jobSizeAccepted refuses those
// above it with the right wording and accepts one exactly at it.
class JobSizeRefusal : public KorvTest {};

TEST_F(JobSizeRefusal, TellsTheAmountAsMoreThanTheBound) {
  const double bound = kQVR_MostJobBytes;
  // The wording gets finer as the amount nears the bound. 1.04 times the bound needs a second
  // decimal, since one decimal would print 1.0; 100 bytes over is lost at two decimals too, so
  // both figures are then told in whole bytes.
  const struct {
    double bytes;
    bool tiles;
    const char* told;
  } cases[] = {
      {bound * 1.5, false, "), up to 1.5 GB of plot data, more than the 1.0 GB a job may have."},
      {bound * 1.04, false, "), up to 1.04 GB of plot data, more than the 1.0 GB a job may have."},
      {bound + 100, false,
       "), up to 1,073,741,924 bytes of plot data, more than the 1,073,741,824 bytes a job may have."},
      {bound * 1.7, true,
       ") over 400 panels, up to 1.7 GB of plot data, more than the 1.0 GB a job may have. Lower \"Copies\", "
       "\"Repeats\" or \"Copies of each panel\", or make the panels larger."},
  };
  for (const auto& c : cases) {
    QVR_JobSize job = {};
    job.tiles = c.tiles;
    job.panels = c.tiles ? 400 : 1;
    job.panelCopies = job.copies = 1;
    job.passes = 99999;
    job.files = job.panels;
    job.artWrites = job.passes;
    job.bytes = c.bytes;
    char text[kQVR_JobSizeTextSize];
    EXPECT_FALSE(QVR_jobSizeAccepted(plugin(), job, text, sizeof text));
    EXPECT_NE(std::string(text).find(c.told), std::string::npos) << text;
  }
  QVR_JobSize fits = {};
  fits.panels = fits.files = fits.panelCopies = fits.copies = fits.passes = fits.artWrites = 1;
  // The bound itself still fits. An accepted job is checked with no text buffer at all.
  fits.bytes = bound;
  EXPECT_TRUE(QVR_jobSizeAccepted(plugin(), fits, nullptr, 0));
}

}  // namespace
