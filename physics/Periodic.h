// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a wall damps and delays a daily temperature wave, after EN ISO 13786:
// the heat transfer matrix of each layer for the period, their product from the
// inside air to the outside air, and the figures drawn from it.

#include "physics/Layers.h"
#include "physics/Outcome.h"

#include <array>
#include <complex>

namespace brivanto::physics {

inline constexpr double kDay = 86400.0; // s

// [theta_out, q_out] = Z [theta_in, q_in] for the complex amplitudes of the
// temperature and of the heat flow density at the two faces.
using HeatMatrix = std::array<std::array<std::complex<double>, 2>, 2>;

HeatMatrix operator*(const HeatMatrix& a, const HeatMatrix& b);

// A pure resistance (a surface, an air layer, a given R), m2 K/W.
HeatMatrix resistanceMatrix(double resistance);

// A homogeneous layer of thickness d (m), conductivity lambda, density rho and
// specific heat c, for the period T (s); its penetration depth is
// sqrt(lambda T / (pi rho c)).
HeatMatrix layerMatrix(double d, double lambda, double rho, double c, double period = kDay);

struct PeriodicFigures {
    double transmittance = 0;    // |Yie|, W/(m2 K)
    double u = 0;                // the steady transmittance, W/(m2 K)
    double decrement = 0;        // |Yie| / U
    double timeShift = 0;        // hours by which the inside flow lags, 0 to 24
    double internalCapacity = 0; // kappa1, J/(m2 K)
};

// The figures of a matrix from the inside air (side 1) to the outside air.
PeriodicFigures periodicFigures(const HeatMatrix& z, double u, double period = kDay);

// The wall from the inside air to the outside air with its own surface
// resistances. A layer with a conductivity is a homogeneous layer and needs its
// density and specific heat; air and given-R layers are pure resistances.
Outcome<PeriodicFigures> periodicFigures(const ThermalWall& wall, double period = kDay);

} // namespace brivanto::physics
