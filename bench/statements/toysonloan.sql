-- Every toy on loan (Loan > List toys on loan), at every branch.
.statement toysonloan
