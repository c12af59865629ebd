#pragma once

#include <SDL.h>

namespace engine {

// The shapes of the phones and tablets the game is made for, as height over width, from a 3:4
// tablet to a 9:21 phone. A desktop window of any size shows the game as the nearest of them
// would, centred, with bars on the sides or above and below: the layout is only ever one of
// these shapes, whatever the window.
namespace PhoneScreen {

inline constexpr float SHAPES[] = {4.0f / 3.0f,  3.0f / 2.0f,  16.0f / 10.0f, 16.0f / 9.0f,
                                   18.0f / 9.0f, 19.5f / 9.0f, 20.0f / 9.0f,  21.0f / 9.0f};

// The supported shape (height over width) nearest to that of `surface`.
float NearestShape(SDL_Point surface);
// The largest rectangle of the nearest shape inside `surface`, centred (origin top-left).
SDL_Rect Fit(SDL_Point surface);

} // namespace PhoneScreen
} // namespace engine
