#pragma once

// Points for clearing `rows` rows and `columns` columns at once: 20k - 10 for
// k lines of one direction, so crossing and multiple lines pay more.
inline int LinePoints(int rows, int columns) {
  int points = 10 * (rows + columns);
  if (rows > 0) points += 10 * rows - 10;
  if (columns > 0) points += 10 * columns - 10;
  return points;
}
