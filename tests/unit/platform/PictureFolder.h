#pragma once

// Picture files in a fresh folder, looked at under a display scale of 2 (where "@2x" files are
// drawn); the scale in force before is put back at the end.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <string>

#include "platform/display/Backend.h"
#include "tests/unit/platform/TempFolder.h"

// A plain picture of that many pixels.
inline void writePicture(const std::string& path, int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(QColor(0, 120, 200));
    ASSERT_TRUE(img.save(QString::fromStdString(path)));
}

class PictureFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        scale_ = platform::backend::displayScale();
        platform::backend::setDisplayScale(2);
    }
    void TearDown() override { platform::backend::setDisplayScale(scale_); }

    TempFolder folder;

  private:
    double scale_ = 1;
};
