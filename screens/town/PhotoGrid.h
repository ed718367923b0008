#pragma once

// The grid of the city page's Photos tab: four columns of 80 by 80 cells under the tab bar,
// whatever the content width. Thumbnails and spinners share its cells, each taking them in a
// sequence of its own (column by column, then the next row).

namespace screens::town {

inline constexpr double kPhotoCell = 80;
inline constexpr int kPhotoColumns = 4;

struct GridCell {
    int column = 0;  // 0 to 3
    int row = 0;     // from 0

    // The cell's centre, the grid's top edge at `top`.
    double centreX() const { return kPhotoCell * column + kPhotoCell / 2; }
    double centreY(double top) const { return top + kPhotoCell * row + kPhotoCell / 2; }
};

// The next free cell of one sequence: the first cell, then each next one.
class CellSequence {
  public:
    GridCell take() {
        const GridCell cell = next_;
        if (++next_.column == kPhotoColumns) {
            next_.column = 0;
            ++next_.row;
        }
        return cell;
    }

  private:
    GridCell next_;
};

}  // namespace screens::town
