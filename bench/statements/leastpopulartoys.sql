-- Statistics > Least popular toys in stock.
.statement leastpopulartoys
