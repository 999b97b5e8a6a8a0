-- The toys due back by Sunday (Loan > List toys due back this week), at every branch.
.statement toysdueby_1 ?1=nextMonday
