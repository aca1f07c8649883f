// The RGB values of the colour numbers, for programs that draw a model.
#ifndef JWKEYS_JWWGAIBU_COLOURS_H_
#define JWKEYS_JWWGAIBU_COLOURS_H_

#include "jwwgaibu/jwwgaibu.h"

namespace jwkeys {

// The RGB value (red in the low byte, as MakeRGB) of a pen colour 1..9 or an
// extended colour 101..116; black for any other number.
Integer ColourNumberRGB(Integer col);

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_COLOURS_H_
