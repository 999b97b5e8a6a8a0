-- Every toy on loan (Loan > List toys on loan), at every branch: the first rows the list shows.
.statement toysonloan rows=firstRows
