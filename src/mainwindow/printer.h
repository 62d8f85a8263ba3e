#pragma once
class QPrinter;

// The printer the program prints on; "Prin&ter setup" chooses it.
QPrinter& SharedPrinter();
