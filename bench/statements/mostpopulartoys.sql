-- Statistics > Most popular toys.
.statement mostpopulartoys
