/*
 * A grid kept in one vector, with the cell at [row, column] stored at row * columns + column, so
 * begin() to end() visits one row after another. The call operator trusts its indexes, while at()
 * checks them and throws std::out_of_range.
 */
#pragma once
// A rectangular array indexed [row, column], stored row by row.
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace engine {

template <class T>
class Array2D {
public:
    Array2D() = default;
    Array2D(int rows, int columns, const T& fill = T())
        : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows) * columns, fill) {
        if (rows < 0 || columns < 0) throw std::invalid_argument("Array2D: negative size");
    }

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool empty() const { return cells_.empty(); }
    bool Contains(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < columns_; }

    // Both indexes must be inside: with 4 columns, (0, 4) would quietly reach the cell of (1, 0).
    T& operator()(int row, int column) { return cells_[Index(row, column)]; }
    const T& operator()(int row, int column) const { return cells_[Index(row, column)]; }
    T& at(int row, int column) {
        if (!Contains(row, column)) throw std::out_of_range("Array2D: index outside the array");
        return cells_[Index(row, column)];
    }
    const T& at(int row, int column) const {
        if (!Contains(row, column)) throw std::out_of_range("Array2D: index outside the array");
        return cells_[Index(row, column)];
    }

    auto begin() { return cells_.begin(); }
    auto end() { return cells_.end(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }

    // Compares the shape too, so 2 by 3 differs from 3 by 2 with equal cells.
    bool operator==(const Array2D&) const = default;

private:
    // Widened before multiplying, so a large grid does not overflow int.
    std::size_t Index(int row, int column) const { return static_cast<std::size_t>(row) * columns_ + column; }

    int rows_ = 0;
    int columns_ = 0;
    std::vector<T> cells_;
};

}  // namespace engine
