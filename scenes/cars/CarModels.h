#pragma once
// One builder per garage car, in list order; each draws its own car on the kit's root. The catalogue
// (CarCatalogue.h) picks them by car number.
struct CarSpec;
class CarKit;

void BuildMinik(CarKit& kit, const CarSpec& spec);         // 0: small city hatchback
void BuildKentli(CarKit& kit, const CarSpec& spec);        // 1: everyday saloon
void BuildYayla(CarKit& kit, const CarSpec& spec);         // 2: estate
void BuildPatika(CarKit& kit, const CarSpec& spec);        // 3: high-riding SUV
void BuildRuzgarGT(CarKit& kit, const CarSpec& spec);      // 4: sports coupé
void BuildSimsekR(CarKit& kit, const CarSpec& spec);       // 5: mid-engined roadster
void BuildNordwerk1602(CarKit& kit, const CarSpec& spec);  // 6: German classic saloon
void BuildThunderEight(CarKit& kit, const CarSpec& spec);  // 7: American classic muscle car
void BuildZaman88(CarKit& kit, const CarSpec& spec);  // 8: stainless time-machine coupé, gull-wing doors
